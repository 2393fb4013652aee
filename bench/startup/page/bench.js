// Tells the bench when the first script ran (its own clock reading, so no
// request's latency counts), then (inside the shell) times invokes and, as
// the peer, loopback fetches. The page's clock ticks in whole milliseconds,
// so each sample is the mean of a run of 100 back-to-back calls (tens of
// milliseconds): the tick decides a sample by a few per cent at most.
// Single invokes are timed by the shell itself once this is done.
(function () {
  var startedAt = performance.timeOrigin + performance.now();
  (async function () {
    var B = window.__DRUVO_INTERNALS__;
    var port = B ? await B.invoke("config_get", { key: "benchPort" }) : location.port;
    var base = "http://127.0.0.1:" + port;
    await fetch(base + "/first-script", { method: "POST", body: String(startedAt) });
    if (!B) return;
    var PER_SAMPLE = 100;
    // Loopback fetches take tens of milliseconds each: fewer make a sample.
    var FETCHES_PER_SAMPLE = 20;
    var report = { perSample: PER_SAMPLE, fetchesPerSample: FETCHES_PER_SAMPLE, invokes: [], fetches: [] };
    try {
      for (var i = 0; i < 50; i++) {
        var s = performance.now();
        for (var k = 0; k < PER_SAMPLE; k++) await B.invoke("config_get", { key: "benchPort" });
        report.invokes.push((performance.now() - s) / PER_SAMPLE);
      }
      for (var j = 0; j < 10; j++) {
        var t = performance.now();
        for (var n = 0; n < FETCHES_PER_SAMPLE; n++) await (await fetch(base + "/ping")).text();
        report.fetches.push((performance.now() - t) / FETCHES_PER_SAMPLE);
      }
    } catch (e) {
      report.error = String(e);
    }
    await fetch(base + "/results", { method: "POST", body: JSON.stringify(report) });
    window.__benchSamplesFinished = true;
  })();
})();
