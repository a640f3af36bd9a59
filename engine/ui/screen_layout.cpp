/*
 * Switches an object between two placings as its canvas turns narrow or wide. Every start and
 * update compares the canvas with the state last applied and does nothing while they agree.
 * Turning narrow saves the live fields before overwriting them; turning wide writes the saved ones
 * back.
 */
#include "engine/ui/screen_layout.hpp"

#include "engine/object.hpp"
#include "engine/ui/text_fit.hpp"
#include "engine/ui/widgets.hpp"

namespace engine {

// Reads the fields that apply writes; a field handled in only one of the two would not be restored
// on turning wide.
ScreenLayout::Placing ScreenLayout::current() const {
    Placing p;
    if (auto* r = game_object().get_component<RectTransform>()) {
        p.anchor_min = r->anchor_min;
        p.anchor_max = r->anchor_max;
        p.pivot = r->pivot;
        p.anchored_position = r->anchored_position;
        p.size_delta = r->size_delta;
    }
    if (auto* a = game_object().get_component<Animator>()) p.slides = a->slides;
    if (auto* t = game_object().get_component<Text>()) {
        p.font_size = t->font_size;
        p.alignment = t->alignment;
    }
    if (auto* i = game_object().get_component<UIImage>()) {
        p.sprite = i->sprite;
        p.sprite_border = i->border;
    }
    if (auto* f = game_object().get_component<TextFit>()) p.fit_width = f->width;
    return p;
}

void ScreenLayout::apply(const Placing& p) {
    if (auto* r = game_object().get_component<RectTransform>()) {
        r->anchor_min = p.anchor_min;
        r->anchor_max = p.anchor_max;
        r->pivot = p.pivot;
        r->anchored_position = p.anchored_position;
        r->size_delta = p.size_delta;
    }
    if (auto* a = game_object().get_component<Animator>()) {
        for (size_t i = 0; i < a->slides.size() && i < p.slides.size(); ++i) {
            a->slides[i].when_true = p.slides[i].when_true;
            a->slides[i].when_false = p.slides[i].when_false;
        }
        // The saved wide placing lists the Animator's own slides, so turning wide snaps even where
        // the narrow list was empty.
        if (!p.slides.empty()) a->snap();
    }
    if (auto* t = game_object().get_component<Text>()) {
        if (p.font_size > 0) t->font_size = p.font_size;
        if (p.alignment) t->alignment = *p.alignment;
    }
    if (auto* i = game_object().get_component<UIImage>(); i && !p.sprite.empty()) {
        i->sprite = p.sprite;
        i->border = p.sprite_border;
    }
    if (auto* f = game_object().get_component<TextFit>(); f && p.fit_width) {
        f->width = *p.fit_width;
        auto* r = game_object().get_component<RectTransform>();
        // TextFit writes grown.x only while its width flag is set, so old growth would otherwise
        // stay.
        if (r && !f->width) r->grown.x = 0;  // the growth it had no longer applies
    }
}

void ScreenLayout::follow() {
    const Canvas* canvas = canvas_of(game_object());
    const bool narrow = canvas && canvas->narrow();
    // narrow_ starts false, so a canvas that begins wide applies nothing, and wide_ is read only
    // after it has been filled.
    if (narrow == narrow_) return;
    if (narrow) {
        // Taken at each turn to narrow, so changes made while wide are kept; changes made while
        // narrow are overwritten on the way back.
        wide_ = current();
        // Filled by position: the order must match the declarations in Placing.
        Placing n{anchor_min, anchor_max, pivot,  anchored_position, size_delta, slides,
                  font_size,  alignment,  sprite, sprite_border,     fit_width};
        apply(n);
    } else {
        apply(wide_);
    }
    narrow_ = narrow;
}

}  // namespace engine
