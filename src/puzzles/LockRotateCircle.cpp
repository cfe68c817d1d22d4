/*
 * Turns three crossing rings of coloured dots until the colours match the answer. The colours live
 * in FirstKey, one per fixed dot, and the circleDot lists name the dots of each ring; the
 * circleDotRotate lists hold the images now standing on the ring's places. Turn keeps the two in
 * step: CenterRotateKey moves the colours, CenterRotate glides the images and Relink hands the
 * images at the crossings to the other ring's list. Only FirstKey decides the opening. Start must
 * record the image lists and places before a ring turns, because LockReset puts them back from
 * there.
 */
#include "puzzles/LockRotateCircle.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

#include <algorithm>
#include <array>

namespace {

constexpr float kGlideSeconds = 0.4f;
// Log watchers look for this line.
constexpr std::string_view kResetLog = "重置";

// Ring sizes, and the slots a ring shares with ring 3: {ring slot, ring 3 slot}.
constexpr std::array<size_t, 3> kRingSize{8, 8, 10};
// Here ring counts from 0, so 0 is circleDot1 and 1 is circleDot2; the ring 3 of the names is
// circleDot3, which Turn takes as 2.
struct SharedSlot {
    int ring;
    size_t slot;
    size_t ring3Slot;
};
// The row {1, 4, 8} makes slot 4 of circleDot2 and slot 8 of circleDot3 the same dot, and those
// slots of the image lists the same image.
constexpr std::array<SharedSlot, 4> kShared{{{0, 0, 3}, {0, 4, 4}, {1, 0, 9}, {1, 4, 8}}};

} // namespace

void LockRotateCircle::Reflect(engine::TypeBuilder<LockRotateCircle>& t) {
    t.Base<LockBase>();
    t.Field("dot", &LockRotateCircle::dot);
    t.Field("dotSprite", &LockRotateCircle::dotSprite);
    t.Field("FirstKey", &LockRotateCircle::FirstKey);
    t.Field("ResetKey", &LockRotateCircle::ResetKey);
    t.Field("TrueKey", &LockRotateCircle::TrueKey);
    t.Field("circleDot1", &LockRotateCircle::circleDot1);
    t.Field("circleDotRotate1", &LockRotateCircle::circleDotRotate1);
    t.Field("circleDot2", &LockRotateCircle::circleDot2);
    t.Field("circleDotRotate2", &LockRotateCircle::circleDotRotate2);
    t.Field("circleDot3", &LockRotateCircle::circleDot3);
    t.Field("circleDotRotate3", &LockRotateCircle::circleDotRotate3);
    t.Method("SetSprite", &LockRotateCircle::SetSprite);
}

std::vector<std::string> LockRotateCircle::ConfigFaults() const {
    std::vector<std::string> faults = LockBase::ConfigFaults();
    const std::string where = GetGameObject() ? gameObject().Path() : std::string("a ring lock");
    auto fault = [&](const std::string& what) { faults.push_back(where + ": " + what); };
    const size_t dots = dot.size();
    if (FirstKey.size() != dots || ResetKey.size() != dots || TrueKey.size() != dots) {
        fault("the start, reset and answer colours must have one value per dot (" + std::to_string(dots) +
              ")");
    }
    if (dotSprite.size() < 3) {
        fault("needs three colour pictures");
    }
    const std::array<const std::vector<int>*, 3> keys{&circleDot1, &circleDot2, &circleDot3};
    const std::array<const Rects*, 3> images{&circleDotRotate1, &circleDotRotate2, &circleDotRotate3};
    // Sizes and dot numbers are settled first because the later checks index the lists without
    // testing; one bad ring ends the work after this loop.
    bool shaped = true;
    for (size_t r = 0; r < 3; ++r) {
        const std::string ring = "ring " + std::to_string(r + 1);
        if (keys[r]->size() != kRingSize[r] || images[r]->size() != kRingSize[r]) {
            fault(ring + " needs " + std::to_string(kRingSize[r]) + " dots and " +
                  std::to_string(kRingSize[r]) + " images");
            shaped = false;
            continue;
        }
        for (int d : *keys[r]) {
            if (d < 0 || static_cast<size_t>(d) >= dots) {
                fault(ring + " names dot " + std::to_string(d) + ", which does not exist");
                shaped = false;
            }
        }
    }
    if (!shaped) {
        return faults;
    }
    for (const SharedSlot& s : kShared) {
        const std::vector<int>& k = *keys[static_cast<size_t>(s.ring)];
        const Rects& im = *images[static_cast<size_t>(s.ring)];
        if (k[s.slot] != circleDot3[s.ring3Slot] || im[s.slot].Get() != circleDotRotate3[s.ring3Slot].Get()) {
            fault("ring " + std::to_string(s.ring + 1) + " slot " + std::to_string(s.slot) +
                  " must be ring 3 slot " + std::to_string(s.ring3Slot) + " in both lists");
        }
    }
    // The images must stand on the ring's dots the other way round: image j on dot K[c - j].
    for (size_t r = 0; r < 3; ++r) {
        const std::vector<int>& k = *keys[r];
        const Rects& im = *images[r];
        const size_t n = k.size();
        auto imageOf = [&](int d) -> const engine::RectTransform* {
            const engine::Image* picture = dot[static_cast<size_t>(d)].Get();
            return picture ? picture->rectTransform() : nullptr;
        };
        // c becomes the slot of the dot under image 0. With 8 slots and c 4, image 1 belongs on
        // k[3] and image 5 on k[7], wrapping past 0. If no dot carries image 0, c stays n and the
        // ring is reported.
        size_t c = n;
        for (size_t i = 0; i < n; ++i) {
            if (imageOf(k[i]) && imageOf(k[i]) == im[0].Get()) {
                c = i;
            }
        }
        bool ok = c < n;
        for (size_t j = 0; ok && j < n; ++j) {
            ok = im[j].Get() == imageOf(k[(c + n - j) % n]);
        }
        if (!ok) {
            fault("ring " + std::to_string(r + 1) +
                  "'s images must be its dots' images in the opposite order to its dot list");
        }
    }
    return faults;
}

void LockRotateCircle::Start() {
    LockBase::Init({});
    SetSprite();
    const std::array<Rects*, 3> rings{&circleDotRotate1, &circleDotRotate2, &circleDotRotate3};
    const std::array<Rects*, 3> copies{&ResetDotRotate1, &ResetDotRotate2, &ResetDotRotate3};
    const std::array<std::vector<engine::Vec2>*, 3> places{&ResetDotRotatePos1, &ResetDotRotatePos2,
                                                           &ResetDotRotatePos3};
    for (size_t r = 0; r < 3; ++r) {
        *copies[r] = *rings[r];
        places[r]->clear();
        for (const auto& rect : *rings[r]) {
            places[r]->push_back(rect ? rect->AnchoredPosition() : engine::Vec2{});
        }
    }
}

// Paints dot i's own image with colour i, which is right only while that image stands on its dot.
// LockReset therefore sends the images home straight after painting, and a turn does not repaint,
// because the images carry their colours along.
void LockRotateCircle::SetSprite() {
    for (size_t i = 0; i < dot.size() && i < FirstKey.size(); ++i) {
        const int value = FirstKey[i];
        engine::Image* picture = dot[i].Get();
        if (!picture || value < 0 || value > 2 || static_cast<size_t>(value) >= dotSprite.size()) {
            continue;
        }
        picture->SetSprite(dotSprite[static_cast<size_t>(value)]);
    }
}

void LockRotateCircle::CenterRotateKey(const std::vector<int>& hexagonDot) {
    const size_t n = hexagonDot.size();
    auto valid = [&](int d) { return d >= 0 && static_cast<size_t>(d) < FirstKey.size(); };
    // The whole list is checked before the first write, so a bad one leaves FirstKey as it was.
    if (n == 0 || !std::all_of(hexagonDot.begin(), hexagonDot.end(), valid)) {
        engine::Log::Error(gameObject().Path() +
                           ": a ring names a dot that does not exist; it does not turn");
        return;
    }
    // Each dot takes the colour of the next slot and the last takes the first's: 0, 1, 2, 2
    // becomes 1, 2, 2, 0.
    const int first = FirstKey[static_cast<size_t>(hexagonDot[0])];
    for (size_t i = 0; i + 1 < n; ++i) {
        FirstKey[static_cast<size_t>(hexagonDot[i])] = FirstKey[static_cast<size_t>(hexagonDot[i + 1])];
    }
    FirstKey[static_cast<size_t>(hexagonDot[n - 1])] = first;
}

// Moves image j to the place of image j + 1 and shifts the list the same way, so a slot keeps
// meaning the same place: A B C D becomes D A B C. Colours go to lower slots and images to higher
// ones, yet both travel the same way round, because the two lists run in opposite order.
void LockRotateCircle::CenterRotate(Rects& m_DotPos) {
    const size_t n = m_DotPos.size();
    if (n == 0) {
        return;
    }
    // A press during a glide finishes it first, so the images never drift off their places.
    for (const auto& rect : m_DotPos) {
        if (auto* rt = rect.Get()) {
            engine::CompleteTweens(rt);
        }
    }
    auto place = [](const engine::Ref<engine::RectTransform>& rect) {
        return rect ? rect->AnchoredPosition() : engine::Vec2{};
    };
    // Noted before the image in slot 0 sets off, because the last image needs this place at the
    // end of the loop.
    MidPos = place(m_DotPos[0]);
    for (size_t j = 0; j < n; ++j) {
        if (auto* rt = m_DotPos[j].Get()) {
            const engine::Vec2 to = j + 1 < n ? place(m_DotPos[j + 1]) : MidPos;
            engine::MoveAnchored(*rt, to, kGlideSeconds).SetEase(engine::Ease::OutQuart);
        }
    }
    MidRect = m_DotPos[n - 1];
    // Runs from the end so that each entry is read before it is overwritten.
    for (size_t j = n - 1; j > 0; --j) {
        m_DotPos[j] = m_DotPos[j - 1];
    }
    m_DotPos[0] = MidRect;
}

// After a turn other images stand at the crossings, but only the turned ring's list knows. Turning
// ring 0 copies its slots 0 and 4 into slots 3 and 4 of circleDotRotate3; turning ring 2 copies
// all four crossings the other way. Without this, the next turn of the crossing ring would move an
// image that has left it. The dot lists need no such step, as they name fixed dots and share
// FirstKey.
void LockRotateCircle::Relink(int turnedRing) {
    for (const SharedSlot& s : kShared) {
        Rects& other = s.ring == 0 ? circleDotRotate1 : circleDotRotate2;
        if (other.size() <= s.slot || circleDotRotate3.size() <= s.ring3Slot) {
            continue;
        }
        if (turnedRing == s.ring) {
            circleDotRotate3[s.ring3Slot] = other[s.slot];
        } else if (turnedRing == 2) {
            other[s.slot] = circleDotRotate3[s.ring3Slot];
        }
    }
}

void LockRotateCircle::Turn(int ring) {
    const std::array<std::vector<int>*, 3> keys{&circleDot1, &circleDot2, &circleDot3};
    const std::array<Rects*, 3> images{&circleDotRotate1, &circleDotRotate2, &circleDotRotate3};
    CenterRotateKey(*keys[static_cast<size_t>(ring)]);
    CenterRotate(*images[static_cast<size_t>(ring)]);
    // Comes last, since it copies from the list CenterRotate has just shifted.
    Relink(ring);
}

void LockRotateCircle::Btn_TriggerClick(int index) {
    LockBase::Btn_TriggerClick(index);
    if (index >= 0 && index <= 2) {
        Turn(index);
    }
    // Tested at the press, while the dots still glide.
    if (FirstKey == TrueKey) {
        LockOpen();
    }
}

void LockRotateCircle::LockReset() {
    FirstKey = ResetKey;
    SetSprite();
    engine::Log::Info(kResetLog);
    const std::array<Rects*, 3> rings{&circleDotRotate1, &circleDotRotate2, &circleDotRotate3};
    const std::array<const Rects*, 3> copies{&ResetDotRotate1, &ResetDotRotate2, &ResetDotRotate3};
    const std::array<const std::vector<engine::Vec2>*, 3> places{&ResetDotRotatePos1, &ResetDotRotatePos2,
                                                                 &ResetDotRotatePos3};
    for (size_t r = 0; r < 3; ++r) {
        if (copies[r]->empty()) {
            continue; // never shown: nothing has moved
        }
        *rings[r] = *copies[r];
        for (size_t j = 0; j < copies[r]->size() && j < places[r]->size(); ++j) {
            if (auto* rt = (*copies[r])[j].Get()) {
                // A glide still running would carry the image off its start place afterwards.
                engine::CompleteTweens(rt);
                rt->SetAnchoredPosition((*places[r])[j]);
            }
        }
    }
}
