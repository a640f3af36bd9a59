// The engine's system services and share sheet on a Linux desktop.
//
// A desktop's send action is its mail program: a share starts xdg-email with the subject, the
// text as the body and the picture attached (every value one argument, never a shell). What is
// shared is kept in the app's data folder, where a person can find it again: a picture is
// copied there unless it is there already, and a text is written to a new .txt file there, its
// subject on the first line. Where no mail program is set up, the data folder is opened
// (xdg-open) instead, with the shared file in it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/services/services.hpp"
#include "platform/desktop/process_launcher.hpp"
#include "platform/io/report.hpp"

namespace platform {

inline Launcher default_launcher() {
    return [](const std::vector<std::string>& argv) { return spawn_detached(argv); };
}

class DesktopSystemServices : public engine::SystemServices {
public:
    // `store_url_pattern` is the address of an app's store page with "{id}" where the app's
    // identifier goes; empty means the desktop has no store to show.
    explicit DesktopSystemServices(std::string store_url_pattern = {}, Launcher launcher = default_launcher(),
                                   ReportFn report = report_to_stderr);

    // Only addresses with a scheme ("https:", "mailto:", ...) are handed to xdg-open.
    void open_url(const std::string& url) override;
    // The ids of the desktop's installed applications (see xdg_applications.hpp), read anew on
    // each call so that an app installed while the atlas runs is found.
    std::vector<std::string> installed_packages() override;
    void show_store_page(const std::string& app_id) override;
    // Only raises a flag: the main loop reads it and ends after the frame.
    void quit() override { quit_requested_ = true; }

    bool quit_requested() const { return quit_requested_; }

private:
    std::string store_url_pattern_;
    Launcher launcher_;
    ReportFn report_;
    bool quit_requested_ = false;
};

// True when the desktop names a program for mailto: addresses (xdg-mime).
bool mail_client_configured();

class DesktopShareSheet : public engine::ShareSheet {
public:
    using MailCheck = std::function<bool()>;
    explicit DesktopShareSheet(std::string data_folder, Launcher launcher = default_launcher(),
                               ReportFn report = report_to_stderr, MailCheck has_mail = mail_client_configured);

    void share_image(const std::string& png_path, const std::string& text, const std::string& subject) override;
    void share_text(const std::string& text, const std::string& subject) override;

    // The file the last share handed on; empty when it failed.
    const std::string& last_shared_file() const { return last_shared_file_; }

private:
    // Mails `file` (when given) with the text, or opens the folder that holds it.
    void send(const std::string& file, const std::string& text, const std::string& subject, bool attach);
    std::string folder_;
    Launcher launcher_;
    ReportFn report_;
    MailCheck has_mail_;
    std::string last_shared_file_;
};

// "https:" style: a letter, then letters, digits, '+', '-' or '.', then ':'.
bool has_url_scheme(const std::string& url);
// Percent-encodes everything but the unreserved characters of RFC 3986.
std::string percent_encode(const std::string& text);

}  // namespace platform
