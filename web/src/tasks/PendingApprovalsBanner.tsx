// The shell mounts the approvals banner from here.
export { PendingApprovalsBanner, type PendingApprovalsBannerProps } from "../areas/tasks/agents/PendingApprovalsBanner";
