export { palette, hardShadow, type Palette } from "./palette";
export {
  themeTokens,
  useThemeTokens,
  useDocumentIsDark,
  documentIsDark,
  themeVar,
  accentVar,
  accentTextVar,
  asTextColor,
  textOnAccent,
  type ThemeTokens,
} from "./theme";
export { colorRoles, colorRoleSheet, installColorRoles, roleColor, type AccentName, type RoleColor } from "./colorRoles";
export { LoadingMark } from "./LoadingMark";
export * from "./atoms";
export { WindowedList, type WindowedListProps, type WindowedRowProps } from "./WindowedList";
export { WindowedLog, type WindowedLogProps } from "./WindowedLog";
export { rowAt, rowOffsets, visibleRange, type RowEdges, type VisibleRange } from "./windowedListModel";
export { Sparkline, type SparklineProps } from "./Sparkline";
export { sparklinePaths } from "./sparklinePath";
export { PatternAvatar, type PatternAvatarProps } from "./PatternAvatar";
export { patternFor, patternHash } from "./patternAvatarModel";
export { isBrowserOpenable, safeHref, type SafeHrefOptions } from "./links";
export { safeColor } from "./colors";
export { relativeAge, type RelativeAgeOptions } from "./relativeAge";
export { useFlash } from "./useFlash";
export { documentColors, pdfColors, wordColors } from "./outputColors";
export { Button, type ButtonEmphasis, type ButtonKind, type ButtonProps } from "./controls/Button";
export { Grid, List, Row, Section, Stack, type GridProps, type ListProps, type RowProps, type SectionProps, type Space, type StackProps } from "./Layout";
export { Switch, type SwitchProps } from "./controls/Switch";
export { TextField, TextArea, Select, type TextFieldProps, type TextAreaProps, type SelectProps, type SelectOption } from "./controls/Field";
export { Dialog, Drawer, type DialogProps, type DrawerProps } from "./controls/Dialog";
export { Table, type TableColumn, type TableProps } from "./controls/Table";
export { Badge, type BadgeProps } from "./controls/Badge";
export { Loading, Empty, ErrorState, StatusLine, type StatusLineMessage } from "./controls/States";
export { Tabs, TabList, TabPanel, type TabsProps, type TabListProps, type TabPanelProps, type TabItem } from "./controls/Tabs";
export { Menu, markMenuButtonsAsPopups, type MenuProps, type MenuEntry } from "./controls/Menu";
export { Checkbox, RadioGroup, type CheckboxProps, type RadioGroupProps, type RadioOption } from "./controls/Choice";
export { rovingIndex, type RovingAxis } from "./controls/rovingFocus";
export { focusInto, focusableIn, keepTabInside } from "./controls/focusTrap";
export { askToConfirm } from "./controls/Confirm";
export { useFontsLoaded } from "./fonts";
export { motionPaused } from "./motionPaused";
export { APP_LAYER, appLayerBoxes, boxesOverlap, type LayerBox } from "./appLayers";
export { focusOnArrival, noteNavigationFocus } from "./arrivalFocus";
