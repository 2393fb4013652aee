import { useEffect, useState } from "react";
import { waitingTime } from "./model";

/** Who is waiting and for how long, counted every second. */
export function WaitingTimer({ name, createdAt }: { name: string; createdAt: number }) {
  const [now, setNow] = useState(() => Date.now());
  useEffect(() => {
    setNow(Date.now());
    const timer = setInterval(() => setNow(Date.now()), 1000);
    return () => clearInterval(timer);
  }, [createdAt]);
  return (
    <div data-testid="waiting-timer" className="ap-waiting">
      <div>{name} is waiting for your response</div>
      <div>Waiting for {waitingTime(createdAt, now)}</div>
    </div>
  );
}
