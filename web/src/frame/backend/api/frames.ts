import type { Id } from "./records";
import { query, type NoArgs } from "./reference";

export interface FrameBlock {
  id: string;
  type: string;
  content: string;
}

export interface Frame {
  _id: Id;
  title?: string;
  description?: string;
  blocks?: FrameBlock[];
  published?: boolean;
  shareToken?: string;
  logoUrl?: string;
  accentColor?: string;
  updatedAt?: number;
  // read by the overview's recent artifacts
  type?: string;
  views?: number;
  createdAt?: number;
}

export const frames = {
  list: query<NoArgs, Frame[]>("frames:list"),
  getByShareToken: query<{ shareToken: string }, Frame | null>("frames:getByShareToken"),
};
