import type { Id } from "./records";
import { mutation, query } from "./reference";

export type FrameType = "report" | "dashboard" | "presentation" | "memo" | "battlecard";

export interface FrameBlock {
  id: string;
  /** One of the nine block types; another text is kept as it came and drawn as nothing. */
  type: string;
  /** Plain text or JSON text, by type. */
  content: string;
  /** A variant of the type ("cover" and "subject" for images). */
  style?: string;
}

export interface Frame {
  _id: Id;
  title?: string;
  description?: string;
  type?: FrameType | string;
  blocks?: FrameBlock[];
  /** The block count the service reports for the list. */
  blockCount?: number;
  /** Display name of the creator. */
  createdBy?: string;
  createdAt?: number;
  updatedAt?: number;
  published?: boolean;
  shareToken?: string;
  views?: number;
  logoUrl?: string;
  accentColor?: string;
}

export const frames = {
  list: query<{ organizationId?: Id }, Frame[]>("frames:list"),
  getByShareToken: query<{ shareToken: string }, Frame | null>("frames:getByShareToken"),
  // The briefs page and its editor
  create: mutation<{ title: string; description?: string; type: FrameType; createdBy: string; organizationId: Id; blocks: FrameBlock[] }, Id>("frames:create"),
  publish: mutation<{ id: Id }, string>("frames:publish"),
  remove: mutation<{ id: Id }, null>("frames:remove"),
  update: mutation<{ id: Id; blocks: FrameBlock[] }, null>("frames:update"),
  // The Ask-AI page's artifact pane
  get: query<{ id: Id }, Frame | null>("frames:get"),
};
