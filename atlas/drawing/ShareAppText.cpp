// The recommendation text, and hiding interface objects before a capture.
#include "atlas/drawing/share_texts.hpp"
#include "atlas/drawing/sharing.hpp"

namespace atlas {

ShareAppText::ShareAppText() : subject(share_texts::app_subject()), body(share_texts::app_body()) {}

void ShareAppText::shareText() { need_share(*this).share_text(body, subject); }

void shareiosclick::clickshare() {
    engine::need(g1).set_active(false);
    engine::need(g2).set_active(false);
    engine::need(g3).set_active(false);
}

}  // namespace atlas
