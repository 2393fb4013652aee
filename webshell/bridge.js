// The page's side of the desktop bridge: the internal IPC object and the
// global API object. Injected into the top frame's page world before the
// page's own scripts. It reaches the shell only through DOM events on the
// top document, which the relay in the shell's isolated world answers.
(function () {
  "use strict";
  if (window.top !== window || window.__DRUVO_INTERNALS__) return;

  var REQUEST = "druvo-ipc-request";
  var REPLY = "druvo-ipc-reply";
  var nextRequest = 1;
  var pending = new Map();
  var nextCallback = 1;
  var callbacks = new Map();

  document.addEventListener(REPLY, function (e) {
    var m;
    try {
      m = JSON.parse(e.detail);
    } catch (_) {
      return;
    }
    var p = m && pending.get(m.id);
    if (!p) return;
    pending.delete(m.id);
    if (m.ok) p.resolve(m.value);
    else p.reject(typeof m.error === "string" ? m.error : String(m.error));
  });

  function invoke(cmd, args) {
    return new Promise(function (resolve, reject) {
      var id = nextRequest++;
      var body;
      try {
        body = JSON.stringify({ id: id, cmd: String(cmd), args: args === undefined ? {} : args });
      } catch (err) {
        reject(String((err && err.message) || err));
        return;
      }
      pending.set(id, { resolve: resolve, reject: reject });
      document.dispatchEvent(new CustomEvent(REQUEST, { detail: body }));
    });
  }

  function transformCallback(fn, once) {
    var id = nextCallback++;
    callbacks.set(id, function (data) {
      if (once) callbacks.delete(id);
      if (typeof fn === "function") fn(data);
    });
    return id;
  }
  function unregisterCallback(id) {
    callbacks.delete(id);
  }
  // Called by the shell (events, channel messages).
  function runCallback(id, data) {
    var cb = callbacks.get(id);
    if (cb) {
      try {
        cb(data);
      } catch (err) {
        console.error("[druvo] callback failed", err);
      }
    }
  }

  // A stream of messages from the shell to the page (progress of a download).
  function Channel(onmessage) {
    var self = this;
    this.onmessage = typeof onmessage === "function" ? onmessage : function () {};
    this.id = transformCallback(function (m) {
      self.onmessage(m);
    });
  }
  Channel.prototype.toJSON = function () {
    return "__CHANNEL__:" + this.id;
  };

  var label = "main";
  try {
    label = window.__DRUVO_WINDOW_LABEL__ || "main";
  } catch (_) {}

  var internals = {
    invoke: invoke,
    transformCallback: transformCallback,
    unregisterCallback: unregisterCallback,
    runCallback: runCallback,
    metadata: { currentWindow: { label: label }, currentWebview: { label: label } },
  };
  Object.defineProperty(window, "__DRUVO_INTERNALS__", { value: Object.freeze(internals), configurable: false, writable: false });

  function listen(event, handler) {
    var cb = transformCallback(handler);
    return invoke("plugin:event|listen", { event: event, target: { kind: "Any" }, handler: cb }).then(function (eventId) {
      return function () {
        unregisterCallback(cb);
        return invoke("plugin:event|unlisten", { event: event, eventId: eventId });
      };
    });
  }
  function once(event, handler) {
    var unlisten = null;
    return listen(event, function (e) {
      if (unlisten) unlisten();
      handler(e);
    }).then(function (u) {
      unlisten = u;
      return u;
    });
  }

  function resource(rid, methods) {
    var o = { rid: rid };
    for (var k in methods) o[k] = methods[k];
    return o;
  }
  function storeHandle(rid) {
    return resource(rid, {
      get: function (key) {
        return invoke("plugin:store|get", { rid: rid, key: key }).then(function (r) {
          return r[1] ? r[0] : undefined;
        });
      },
      set: function (key, value) {
        return invoke("plugin:store|set", { rid: rid, key: key, value: value });
      },
      has: function (key) {
        return invoke("plugin:store|has", { rid: rid, key: key });
      },
      delete: function (key) {
        return invoke("plugin:store|delete", { rid: rid, key: key });
      },
      clear: function () {
        return invoke("plugin:store|clear", { rid: rid });
      },
      keys: function () {
        return invoke("plugin:store|keys", { rid: rid });
      },
      values: function () {
        return invoke("plugin:store|values", { rid: rid });
      },
      entries: function () {
        return invoke("plugin:store|entries", { rid: rid });
      },
      length: function () {
        return invoke("plugin:store|length", { rid: rid });
      },
      reload: function () {
        return invoke("plugin:store|reload", { rid: rid });
      },
      save: function () {
        return invoke("plugin:store|save", { rid: rid });
      },
    });
  }
  function currentWindow() {
    function w(cmd) {
      return function (args) {
        return invoke("plugin:window|" + cmd, Object.assign({ label: label }, args || {}));
      };
    }
    return {
      label: label,
      startDragging: w("start_dragging"),
      isMaximized: w("is_maximized"),
      maximize: w("maximize"),
      unmaximize: w("unmaximize"),
      toggleMaximize: w("toggle_maximize"),
      minimize: w("minimize"),
      close: w("close"),
      setFocus: w("set_focus"),
      innerSize: w("inner_size"),
      outerSize: w("outer_size"),
      scaleFactor: w("scale_factor"),
      title: w("title"),
      isFocused: w("is_focused"),
      isVisible: w("is_visible"),
    };
  }
  function update(meta) {
    return {
      available: true,
      rid: meta.rid,
      currentVersion: meta.currentVersion,
      version: meta.version,
      date: meta.date,
      body: meta.body,
      rawJson: meta.rawJson,
      downloadAndInstall: function (onEvent) {
        return invoke("plugin:updater|download_and_install", { rid: meta.rid, onEvent: new Channel(onEvent) });
      },
    };
  }

  var api = {
    core: { invoke: invoke, transformCallback: transformCallback, Channel: Channel },
    invoke: invoke,
    event: {
      listen: listen,
      once: once,
      unlisten: function (event, eventId) {
        return invoke("plugin:event|unlisten", { event: event, eventId: eventId });
      },
      emit: function (event, payload) {
        return invoke("plugin:event|emit", { event: event, payload: payload });
      },
    },
    app: {
      getVersion: function () {
        return invoke("plugin:app|version");
      },
      getName: function () {
        return invoke("plugin:app|name");
      },
      getIdentifier: function () {
        return invoke("plugin:app|identifier");
      },
    },
    window: { getCurrentWindow: currentWindow },
    webviewWindow: { getCurrentWebviewWindow: currentWindow },
    dialog: {
      open: function (options) {
        return invoke("plugin:dialog|open", { options: options || {} });
      },
      save: function (options) {
        return invoke("plugin:dialog|save", { options: options || {} });
      },
    },
    notification: {
      isPermissionGranted: function () {
        return invoke("plugin:notification|is_permission_granted");
      },
      requestPermission: function () {
        return invoke("plugin:notification|request_permission");
      },
      sendNotification: function (options) {
        if (typeof options === "string") options = { title: options };
        return invoke("plugin:notification|notify", { options: options });
      },
    },
    process: {
      exit: function (code) {
        return invoke("plugin:process|exit", { code: code || 0 });
      },
      relaunch: function () {
        return invoke("plugin:process|restart");
      },
    },
    shell: {
      open: function (path, openWith) {
        return invoke("plugin:shell|open", { path: path, with: openWith });
      },
    },
    store: {
      load: function (path, options) {
        return invoke("plugin:store|load", { path: path, options: options }).then(storeHandle);
      },
    },
    updater: {
      check: function (options) {
        return invoke("plugin:updater|check", options || {}).then(function (m) {
          return m ? update(m) : null;
        });
      },
    },
  };
  Object.defineProperty(window, "__DRUVO__", { value: api, configurable: false, writable: false });
})();
