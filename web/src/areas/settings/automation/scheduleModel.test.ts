import { describe, expect, it } from "vitest";
import { channelText, describeSchedule, encodeSchedule, formOfReport, parseSchedule, reportFields } from "./scheduleModel";

describe("schedule strings", () => {
  it.each([
    ["daily at 7, 5", ["daily", "monday", "7", "5"], "daily:07:05"],
    ["weekly on sunday at 23:45", ["weekly", "sunday", "23", "45"], "weekly:sunday:23:45"],
    ["hourly, whatever day and time", ["hourly", "friday", "13", "30"], "hourly"],
    ["an unknown type as weekly", ["monthly", "tuesday", "08", "00"], "weekly:tuesday:08:00"],
  ])("encodes %s", (_title, [type, day, hour, minute], schedule) => {
    expect(encodeSchedule(type!, day!, hour!, minute!)).toBe(schedule);
  });

  it.each([
    ["WEEKLY:Friday:15:00 lower-cased", "WEEKLY:Friday:15:00", { type: "weekly", day: "friday", hour: "15", minute: "00" }],
    ["daily alone with the default time", "daily", { type: "daily", day: "monday", hour: "09", minute: "00" }],
    ["another first part as daily 09:00", "monthly:1", { type: "daily", day: "monday", hour: "09", minute: "00" }],
    ["daily:9:5 without zeros added", "daily:9:5", { type: "daily", day: "monday", hour: "9", minute: "5" }],
    ["hourly with placeholders", "hourly", { type: "hourly", day: "monday", hour: "09", minute: "00" }],
    ["an empty text as daily", "", { type: "daily", day: "monday", hour: "09", minute: "00" }],
  ])("parses %s", (_title, schedule, parts) => {
    expect(parseSchedule(schedule)).toEqual(parts);
  });

  it.each([
    ["monthly:1", "Daily at 09:00"],
    ["weekly:monday:09:00", "Every Monday at 09:00"],
    ["hourly", "Every hour"],
    ["daily:18:00", "Daily at 18:00"],
  ])("describes %s as %s", (schedule, words) => {
    expect(describeSchedule(schedule)).toBe(words);
  });

  it("a report on weekly:monday:08:30 opened for editing and saved unchanged keeps its schedule", () => {
    const report = { name: "Monday Team Briefing", prompt: "p", schedule: "weekly:monday:08:30", deliveryChannel: "slack" };
    expect(reportFields(formOfReport(report))).toEqual(report);
  });
});

describe("report texts", () => {
  it.each([
    ["slack", "💬 Slack"],
    ["email", "📧 Email (stored in DB)"],
    ["fax", "fax"],
  ])("channel %s reads %s", (value, text) => {
    expect(channelText(value)).toBe(text);
  });
});
