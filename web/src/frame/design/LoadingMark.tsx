import { useId } from "react";

type Props = { size?: number; label?: string; className?: string };

// The animated loading figure of the start-up, loading and public-brief
// screens. Each instance scopes its keyframes under its own class name so
// several marks on one screen do not share animations.
export function LoadingMark({ size = 96, label, className = "" }: Props) {
  const cls = "gl-" + useId().replace(/[^a-zA-Z0-9]/g, "");
  const height = (size * 120) / 100;
  const anim = "0.6s infinite ease-in-out";
  const css = `
@keyframes ${cls}-stomp { 0%,100% { transform: scaleY(1) translateY(0) rotate(-1deg); } 50% { transform: scaleY(0.88) translateY(6px) rotate(1deg); } }
@keyframes ${cls}-pump { 0%,100% { transform: translateY(0); } 50% { transform: translateY(-10px); } }
@keyframes ${cls}-bob { 0%,100% { transform: translateY(0) scale(1); } 50% { transform: translateY(-15px) scale(1.1); } }
.${cls} .body { transform-box: fill-box; transform-origin: 50px 100px; animation: ${cls}-stomp ${anim}; }
.${cls} .arm-l { animation: ${cls}-pump ${anim}; }
.${cls} .arm-r { animation: ${cls}-pump ${anim}; animation-delay: 0.3s; }
.${cls} .stem { stroke: var(--druvo-mark-stem); }
.${cls} .stem-light { stroke: var(--druvo-mark-stem-light); }
.${cls} .arm-l path { stroke: var(--druvo-mark-arm-left); }
.${cls} .arm-r path { stroke: var(--druvo-mark-arm-right); }
.${cls} .block-a { fill: var(--druvo-mark-block-a); }
.${cls} .block-b { fill: var(--druvo-mark-block-b); }
.${cls} .block-c { fill: var(--druvo-mark-block-c); }
.${cls} .block-d { fill: var(--druvo-mark-block-d); }
.${cls} .leaf-blade { fill: var(--druvo-mark-leaf); }
.${cls} .leaf-vein { fill: var(--druvo-mark-leaf-vein); }
.${cls} .caption { margin-top: 8px; font-size: 12px; color: var(--druvo-mark-caption); }
.${cls} .leaf { transform-box: fill-box; transform-origin: 50px 35px; animation: ${cls}-bob ${anim}; animation-delay: 0.05s; }
@media (prefers-reduced-motion: reduce) { .${cls} .body, .${cls} .arm-l, .${cls} .arm-r, .${cls} .leaf { animation: none; } }
`;
  return (
    <div className={`${cls} ${className}`.trim()} style={{ display: "inline-flex", flexDirection: "column", alignItems: "center" }}>
      <style>{css}</style>
      <svg viewBox="0 0 100 120" width={size} height={height} role="img" aria-label={label ?? "Loading"}>
        <g className="body" fill="none" strokeLinecap="round">
          <path d="M20,60 Q20,100 50,100 Q80,100 80,60" className="stem" strokeWidth={12} />
          <path d="M50,100 Q80,100 80,60" className="stem-light" strokeWidth={12} />
        </g>
        <g className="arm-l">
          <path d="M20,40 V20 H10" strokeWidth={10} fill="none" />
          <rect x={25} y={30} width={18} height={18} className="block-a" />
          <rect x={25} y={48} width={18} height={18} className="block-b" />
        </g>
        <g className="arm-r">
          <path d="M80,40 V20 H90" strokeWidth={10} fill="none" />
          <rect x={57} y={30} width={18} height={18} className="block-c" />
          <rect x={57} y={48} width={18} height={18} className="block-d" />
        </g>
        <g className="leaf">
          <path d="M50,5 Q65,20 50,35 Q35,20 50,5" className="leaf-blade" />
          <path d="M50,5 Q65,20 50,35" className="leaf-vein" opacity={0.7} />
        </g>
      </svg>
      {label !== undefined && <span className="caption">{label}</span>}
    </div>
  );
}
