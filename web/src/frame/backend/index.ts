// What the pages and the other layers use of the back-end layer: the
// records and their functions, the hooks and the call path.
export * from "./api";
export { BackendInit } from "./BackendInit";
export type { ConnectorSource } from "./api/actions/connectorSync";
export type { RagChatAnswer } from "./api/actions/ragChat";
export type { EmailConnectionArgs, EmailConnectionResult, InboxSyncResult } from "./api/actions/syncEmail";
export type { SearchHit, SourceReport, UnifiedSearchAnswer } from "./api/actions/unifiedSearch";
export type { CompetitorCreateArgs } from "./api/competitors";
export type { KnowledgeCreateArgs } from "./api/knowledge";
export type { KnowledgeSourceCreateArgs } from "./api/knowledgeSources";
export type { CompleteOnboardingArgs } from "./api/settings";
export type { TaskCreateArgs } from "./api/tasks";
export { buildBackendUrl } from "./backendUrl";
export { type CallOptions, type CallResult, runCall } from "./call";
export { callMessage, wholeFailureText } from "./callMessage";
export { FirstAnswers, useCountWhileWaiting } from "./firstAnswers";
export { skip, type Skip, useAction, useAuthActions, useBackendAuth, useMutation, useOneShotQuery, useQuery } from "./hooks";
export type { AuthStore } from "./tokenStorage";
export { uploadToStorage } from "./upload";
export { useCall } from "./useCall";
export { useSignedInArgs } from "./useSignedInArgs";
