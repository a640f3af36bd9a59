/*
 * Connects the engine's preferences, pictures, sharing and links to the browser through small
 * JavaScript functions that take and return C strings. Preferences try localStorage first and use
 * an in-memory map when it yields nothing. A picture goes into the memory file system by path, and
 * sharing reads it back from there, so it must be written before it is shared. Store pages are
 * turned into ordinary addresses and pass through the same scheme check as other links.
 */
#include "platform/web/web_services.hpp"

#include <emscripten.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <map>

#include "engine/log.hpp"
#include "platform/io/png_io.hpp"

namespace platform {

namespace {

// Each returns a malloc'ed string (freed by the caller) or null.
EM_JS(char*, js_storage_get, (const char* key), {
    try {
        var v = window.localStorage.getItem("fabrica." + UTF8ToString(key));
        if (v === null) return 0;
        // lengthBytesUTF8 leaves out the terminator, so "42" needs 3 bytes; stringToUTF8 writes no
        // more than n, terminator included.
        var n = lengthBytesUTF8(v) + 1;
        var p = _malloc(n);
        stringToUTF8(v, p, n);
        return p;
    } catch (e) {
        return 0;
    }
});

EM_JS(int, js_storage_set, (const char* key, const char* value), {
    try {
        window.localStorage.setItem("fabrica." + UTF8ToString(key), UTF8ToString(value));
        return 1;
    } catch (e) {
        return 0;
    }
});

// Shares the file (or only the text), or downloads the file when nothing can be shared.
// Runs asynchronously; the outcome goes to the console.
EM_JS(void, js_share, (const char* path, const char* text, const char* subject), {
    var p = path ? UTF8ToString(path) : "";
    var t = UTF8ToString(text), s = UTF8ToString(subject);
    var file = null;
    if (p) {
        // A failed read leaves file null, and the share goes on with the text alone.
        try {
            var bytes = FS.readFile(p);
            file = new File([bytes], p.substring(p.lastIndexOf("/") + 1), {type : "image/png"});
        } catch (e) {
            console.warn("fabrica: cannot read " + p + " to share it");
        }
    }
    var download = function() {
        if (!file) return;
        var a = document.createElement("a");
        a.href = URL.createObjectURL(file);
        a.download = file.name;
        a.rel = "noopener";
        document.body.appendChild(a);
        a.click();
        // The object URL has to outlive the click, since the browser fetches from it after click()
        // returns.
        setTimeout(function() { URL.revokeObjectURL(a.href); a.remove(); }, 1000);
    };
    var data = {title : s, text : t};
    if (file && navigator.canShare && navigator.canShare({files : [file]})) data.files = [file];
    if (navigator.share && (!file || data.files)) {
        // navigator.share returns a promise, so a refusal arrives here after js_share has
        // returned, and the picture is then downloaded instead.
        navigator.share(data).catch(function(e) {
            if (e && e.name === "AbortError") return;  // the person closed the share sheet
            console.warn("fabrica: share failed (" + e + ")");
            download();
        });
    } else {
        download();
    }
    if (window.fabricaShared) window.fabricaShared.push({file : file ? file.name : "", text : t, subject : s});
});

EM_JS(void, js_open, (const char* url), { window.open(UTF8ToString(url), "_blank", "noopener"); });

// Visit-only values where storage is refused.
std::map<std::string, int>& fallback() {
    static std::map<std::string, int> values;
    return values;
}

}  // namespace

std::optional<int> WebPreferences::get_int(const std::string& key) const {
    if (char* v = js_storage_get(key.c_str())) {
        std::string text = v;
        // The text is copied first because the buffer from js_storage_get belongs to this caller.
        free(v);
        char* end = nullptr;
        long n = std::strtol(text.c_str(), &end, 10);
        // The whole text must be a number: "12" gives 12, while "12px" or an empty text counts as
        // unset and the map is not consulted.
        if (!text.empty() && end && *end == '\0') return static_cast<int>(n);
        return std::nullopt;
    }
    auto it = fallback().find(key);
    if (it != fallback().end()) return it->second;
    return std::nullopt;
}

void WebPreferences::set_int(const std::string& key, int value) {
    if (!js_storage_set(key.c_str(), std::to_string(value).c_str())) fallback()[key] = value;
}

bool WebScreenCapture::write_png(const engine::Image& image, const std::string& path, std::string* error) {
    return platform::write_png(image, path, error);
}

std::string WebScreenCapture::data_folder() {
    mkdir("/data", 0755);
    return "/data";
}

void WebShareSheet::share_image(const std::string& png_path, const std::string& text, const std::string& subject) {
    js_share(png_path.c_str(), text.c_str(), subject.c_str());
}

void WebShareSheet::share_text(const std::string& text, const std::string& subject) {
    // A null path means no file, so where the browser has no navigator.share, download() returns
    // at once and nothing is shown.
    js_share(nullptr, text.c_str(), subject.c_str());
}

bool is_web_link(const std::string& url) {
    std::string head = url.substr(0, 8);
    std::transform(head.begin(), head.end(), head.begin(), [](unsigned char c) { return std::tolower(c); });
    return head.rfind("https://", 0) == 0 || head.rfind("http://", 0) == 0 || head.rfind("mailto:", 0) == 0;
}

void WebSystemServices::open_url(const std::string& url) {
    // Other schemes (javascript:, data:, file:) could run code or reach local files.
    if (!is_web_link(url)) {
        engine::log::warning("not opening \"" + url + "\": not an http, https or mailto address");
        return;
    }
    js_open(url.c_str());
}

void WebSystemServices::show_store_page(const std::string& app_id) {
    if (store_url_pattern_.empty()) {
        engine::log::info("no store page to show for " + app_id + " in a browser");
        return;
    }
    std::string url = store_url_pattern_;
    const std::string placeholder = "{id}";
    std::string encoded;
    // Percent-encodes the id byte by byte, so "a/b" becomes "a%2Fb". The unsigned type keeps bytes
    // above 127 valid for isalnum and as indices into hex.
    for (unsigned char c : app_id) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            encoded += static_cast<char>(c);
        } else {
            static const char* hex = "0123456789ABCDEF";
            encoded += '%';
            encoded += hex[c >> 4];
            encoded += hex[c & 15];
        }
    }
    // Replaces the first placeholder only; a pattern without one opens as it stands.
    if (auto at = url.find(placeholder); at != std::string::npos) url.replace(at, placeholder.size(), encoded);
    open_url(url);
}

void WebSystemServices::quit() { engine::log::info("quit asked for: a page stays open"); }

}  // namespace platform
