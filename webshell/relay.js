// The relay between the page's bridge objects and the shell. It runs in the
// shell's isolated script world of the top frame only, the one world that
// can see the "druvo" message handler; frames of the page cannot reach it.
(function () {
  "use strict";
  if (window.top !== window) return;
  var handlers = window.webkit && window.webkit.messageHandlers;
  var handler = handlers && handlers.druvo;
  if (!handler) return;

  function answer(id, reply) {
    reply.id = id;
    document.dispatchEvent(new CustomEvent("druvo-ipc-reply", { detail: JSON.stringify(reply) }));
  }

  document.addEventListener("druvo-ipc-request", function (e) {
    var req;
    try {
      req = JSON.parse(e.detail);
    } catch (_) {
      return;
    }
    if (!req || typeof req.id !== "number" || typeof req.cmd !== "string") return;
    var body;
    try {
      body = JSON.stringify({ cmd: req.cmd, args: req.args === undefined ? {} : req.args });
    } catch (_) {
      answer(req.id, { ok: false, error: "request is not JSON" });
      return;
    }
    handler.postMessage(body).then(
      function (text) {
        var reply;
        try {
          reply = JSON.parse(text);
        } catch (_) {
          reply = { ok: false, error: "malformed reply from the shell" };
        }
        answer(req.id, reply);
      },
      function (err) {
        answer(req.id, { ok: false, error: String((err && err.message) || err) });
      },
    );
  });
})();
