/*
 * Hands addresses, mail and shared files over to the desktop's own helper programs through an
 * injected launcher. A store page becomes an ordinary address and goes through open_url, so it
 * meets the same scheme check. Both kinds of share clear last_shared_file_, make sure the folder
 * exists, put a file in it and end in send, which tries mail first and the folder second. Nothing
 * here returns a failure to the caller of a share or an open: it goes to report_, and
 * last_shared_file_ stays empty.
 */
#include "platform/desktop/desktop_services.hpp"

#include <cctype>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "platform/desktop/xdg_applications.hpp"
#include "platform/desktop/xdg_folders.hpp"

namespace fs = std::filesystem;

namespace platform {

// Scans up to the first ':' and gives up on the first character a scheme cannot hold. "mailto:x"
// passes at index 6, "/tmp/a:b" fails on its first character, and "notes.txt" runs to the end
// without a colon and fails there.
bool has_url_scheme(const std::string& url) {
    if (url.empty() || !std::isalpha(static_cast<unsigned char>(url[0]))) return false;
    for (size_t i = 1; i < url.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(url[i]);
        if (c == ':') return true;
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return false;
    }
    return false;
}

// Works byte by byte, so a UTF-8 letter of two bytes becomes two escapes. A '/' is 0x2F: the high
// half gives '2' and the low half 'F', hence "%2F". The loop variable is unsigned so that the
// shift yields an index from 0 to 15.
std::string percent_encode(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

DesktopSystemServices::DesktopSystemServices(std::string store_url_pattern, Launcher launcher, ReportFn report)
    : store_url_pattern_(std::move(store_url_pattern)), launcher_(std::move(launcher)), report_(std::move(report)) {}

void DesktopSystemServices::open_url(const std::string& url) {
    // Without a scheme xdg-open would take the text as a file name, or as an option when it
    // starts with '-'.
    if (!has_url_scheme(url)) {
        report_("not opening \"" + url + "\": not an address");
        return;
    }
    if (!launcher_({"xdg-open", url})) report_("could not open " + url);
}

std::vector<std::string> DesktopSystemServices::installed_packages() { return installed_applications(); }

void DesktopSystemServices::show_store_page(const std::string& app_id) {
    if (store_url_pattern_.empty()) {
        report_("no store page to show for " + app_id + " on this desktop");
        return;
    }
    std::string url = store_url_pattern_;
    const std::string placeholder = "{id}";
    // The first placeholder is the one replaced; a pattern without any is opened as it stands.
    // Encoding keeps characters such as '&' or '/' in the id from changing the structure of the
    // address.
    if (auto at = url.find(placeholder); at != std::string::npos)
        url.replace(at, placeholder.size(), percent_encode(app_id));
    open_url(url);
}

namespace {

// Local time as eight digits, a dash and six digits: 15 characters, well within the buffer. Two
// calls in the same second give the same text, so the caller still needs unused_name.
std::string timestamp() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// `stem` + `extension`, or `stem`-2 + `extension`, ... whichever does not exist yet.
fs::path unused_name(const fs::path& folder, const std::string& stem, const std::string& extension) {
    fs::path candidate = folder / (stem + extension);
    std::error_code ec;
    // When "a.txt" is taken the next tries are "a-2.txt" and "a-3.txt". If exists() itself fails
    // it returns false, which ends the loop; the trouble then surfaces when the file is written.
    for (int n = 2; fs::exists(candidate, ec); ++n) candidate = folder / (stem + "-" + std::to_string(n) + extension);
    return candidate;
}

}  // namespace

bool mail_client_configured() {
    std::string out;
    if (!run_and_read({"xdg-mime", "query", "default", "x-scheme-handler/mailto"}, &out)) return false;
    // The query can succeed and still print nothing when no program is set, so blank output counts
    // as no mail client.
    return out.find_first_not_of(" \t\r\n") != std::string::npos;
}

DesktopShareSheet::DesktopShareSheet(std::string data_folder, Launcher launcher, ReportFn report, MailCheck has_mail)
    : folder_(std::move(data_folder)),
      launcher_(std::move(launcher)),
      report_(std::move(report)),
      has_mail_(std::move(has_mail)) {}

void DesktopShareSheet::send(const std::string& file, const std::string& text, const std::string& subject,
                             bool attach) {
    // An empty has_mail_ is allowed and means going straight to the folder.
    if (has_mail_ && has_mail_()) {
        std::vector<std::string> argv = {"xdg-email"};
        if (!subject.empty()) argv.insert(argv.end(), {"--subject", subject});
        if (!text.empty()) argv.insert(argv.end(), {"--body", text});
        if (attach) argv.insert(argv.end(), {"--attach", file});
        if (launcher_(argv)) {
            last_shared_file_ = file;
            return;
        }
        // No return here: a mail program that fails to start falls through to opening the folder.
        report_("could not start the mail program; opening " + folder_ + " instead");
    }
    const std::string folder = fs::path(file).parent_path().string();
    if (launcher_({"xdg-open", folder})) {
        last_shared_file_ = file;
    } else {
        report_("could not open " + folder);
    }
}

void DesktopShareSheet::share_image(const std::string& png_path, const std::string& text, const std::string& subject) {
    // Cleared before the first check, so an early return cannot leave the previous share's file
    // standing.
    last_shared_file_.clear();
    std::string error;
    if (!make_folders(folder_, &error)) {
        report_("cannot share " + png_path + ": " + error);
        return;
    }
    std::error_code ec;
    const fs::path source = fs::canonical(png_path, ec);
    if (ec || !fs::is_regular_file(source, ec)) {
        report_("cannot share " + png_path + ": no such picture");
        return;
    }
    // Resolved after make_folders because canonical needs an existing path. With both sides
    // canonical, a picture reached through a symbolic link is still recognised as lying in the
    // folder and is not copied again.
    const fs::path folder = fs::canonical(folder_, ec);
    fs::path kept = source;
    if (source.parent_path() != folder) {
        kept = folder / source.filename();
        // A different picture already kept under this name is left alone: a new "map.png" is
        // stored as "map-2.png".
        if (fs::exists(kept, ec) && !fs::equivalent(kept, source, ec))
            kept = unused_name(folder, source.stem().string(), source.extension().string());
        fs::copy_file(source, kept, fs::copy_options::overwrite_existing, ec);
        if (ec) {
            report_("cannot share " + png_path + ": " + ec.message());
            return;
        }
    }
    send(kept.string(), text, subject, true);
}

void DesktopShareSheet::share_text(const std::string& text, const std::string& subject) {
    last_shared_file_.clear();
    std::string error;
    if (!make_folders(folder_, &error)) {
        report_("cannot share text: " + error);
        return;
    }
    const fs::path file = unused_name(folder_, "shared-" + timestamp(), ".txt");
    {
        std::ofstream out(file, std::ios::binary);
        if (!subject.empty()) out << subject << "\n\n";
        out << text << "\n";
        // Closed before the check, since buffered text may reach the disk only now and a full disk
        // would otherwise go unnoticed.
        out.close();
        if (!out) {
            report_("cannot share text: cannot write " + file.string());
            return;
        }
    }
    // Not attached, because the text already travels as the mail body; the file is the kept copy.
    send(file.string(), text, subject, false);
}

}  // namespace platform
