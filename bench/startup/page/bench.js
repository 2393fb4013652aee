// Tells the bench when the first script runs, then (inside the shell) times
// 1,000 trivial invokes (in batches of 10) and, as the peer, 200 loopback fetches.
(async function () {
  var B = window.__DRUVO_INTERNALS__;
  var port = B ? await B.invoke('config_get', { key: 'benchPort' }) : location.port;
  var base = 'http://127.0.0.1:' + port;
  await fetch(base + '/first-script', { method: 'POST', body: String(performance.now()) });
  if (!B) return;
  // The page's clock has a coarse resolution: each sample is the mean of a
  // batch of 10 invokes (100 batches, 1,000 invokes).
  var invokes = [];
  for (var i = 0; i < 100; i++) {
    var s = performance.now();
    for (var k = 0; k < 10; k++) await B.invoke('config_get', { key: 'benchPort' });
    invokes.push((performance.now() - s) / 10);
  }
  var fetches = [];
  for (var j = 0; j < 200; j++) {
    var t = performance.now();
    await (await fetch(base + '/ping')).text();
    fetches.push(performance.now() - t);
  }
  await fetch(base + '/results', { method: 'POST', body: JSON.stringify({ invokes: invokes, fetches: fetches }) });
})();
