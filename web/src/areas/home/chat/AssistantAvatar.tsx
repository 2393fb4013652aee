/** The product's small logo as a rounded square: 28 px beside answers, 44 px on the welcome screen. */
export function AssistantAvatar({ size = 28 }: { size?: number }) {
  return (
    <img
      className="chat-avatar"
      src="/logo-small.svg"
      alt="Druvo"
      width={size}
      height={size}
      style={{ width: size, height: size, borderRadius: Math.round(size / 4) }}
    />
  );
}
