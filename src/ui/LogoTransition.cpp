/*
 * Runs the start-up logo as a chain of callbacks: Start fades the picture in, the end of that fade
 * calls ShowLight, and the end of the shine calls StartWindow. StartWindow goes on only when the
 * shine is over and IsGoStartWindow has been set from outside this class, so whoever sets that
 * flag must call it too. A missing picture, shine or delay service skips its step, and the chain
 * runs on at once.
 */
#include "ui/LogoTransition.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "sdk/DelayCallAction.h"
#include "sdk/Log.h"
#include "sdk/Platform.h"
#include "sdk/Tools.h"
#include "ui/UIRoot.h"
#include "ui/UIShiny.h"
#include "ui/UiNames.h"
#include "ui/WindowManager.h"

void LogoTransition::Reflect(engine::TypeBuilder<LogoTransition>& t) {
    t.Base<WindowBase>();
    t.Field("m_shiny", &LogoTransition::m_shiny);
    t.Field("m_LogoImage", &LogoTransition::m_LogoImage);
    t.Field("m_taptapImage", &LogoTransition::m_taptapImage);
    t.Method("ShowLight", &LogoTransition::ShowLight);
    t.Method("StartWindow", &LogoTransition::StartWindow);
}

LogoTransition* LogoTransition::OpenLogoTransition() {
    engine::GameObject* obj = engine::Resources::Instantiate(std::string(UiNames::kLogoTransitionPath));
    auto* logo = obj ? obj->GetComponent<LogoTransition>() : nullptr;
    if (!logo) {
        engine::Log::Error("logo template " + std::string(UiNames::kLogoTransitionPath) +
                           " is missing or carries no LogoTransition; no logo is shown");
        // An object without the component could not be opened or returned to the caller, so it is
        // destroyed here.
        if (obj) {
            engine::GameObject::Destroy(obj);
        }
        return nullptr;
    }
    if (UIRoot::Instance) {
        if (auto* layer = UIRoot::Instance->GetWindowPanel(logo->m_Depth)) {
            obj->SetParent(layer->GetGameObject(), false);
        }
    }
    logo->Open();
    return logo;
}

void LogoTransition::Start() {
    Log::i(std::string(UiNames::kLogChannel) + Z_SDK::Tools::GetChannelStr());
    // The fade may end after the logo is gone, so the callback checks a reference instead of
    // holding a bare this.
    engine::Ref<LogoTransition> self(this);
    auto faded = [self] {
        if (self) {
            self->ShowLight();
        }
    };
    if (auto* logo = m_LogoImage.Get()) {
        engine::Fade(*logo, 1.f, 1.f).SetTarget(logo).OnComplete(std::move(faded));
    } else {
        faded();
    }
    // The second picture's fade has no completion callback; the chain waits for the main picture
    // alone.
    if (Platform::IsQrv && Platform::IsRuntimeAndroid()) {
        if (auto* second = m_taptapImage.Get()) {
            second->gameObject().SetActive(true);
            engine::Fade(*second, 1.f, 1.f).SetTarget(second);
        }
    }
}

void LogoTransition::ShowLight() {
    engine::Ref<LogoTransition> self(this);
    auto shone = [self] {
        if (self) {
            self->IsShinyPlay = true;
            self->StartWindow();
        }
    };
    if (auto* shiny = m_shiny.Get()) {
        shiny->Play(std::move(shone));
    } else {
        shone();
    }
}

void LogoTransition::StartWindow() {
    // If the shine ends while IsGoStartWindow is still false, that call returns here, and a later
    // call passes once the flag is set. m_HandedOver stops any further call from starting a second
    // fade and opening the hub twice.
    if (!IsShinyPlay || !IsGoStartWindow || m_HandedOver) {
        return;
    }
    m_HandedOver = true;
    engine::Ref<LogoTransition> self(this);
    auto fadeOut = [self] {
        auto* logo = self.Get();
        if (!logo) {
            return;
        }
        if (auto* second = logo->m_taptapImage.Get()) {
            engine::Fade(*second, 0.f, 1.f).SetTarget(second);
        }
        auto handOver = [self] {
            // The hub is opened before the logo is destroyed, and the logo goes even when opening
            // fails.
            if (WindowManager::Instance()->OpenWindowBase(WindowName::Window_Clinic) == nullptr) {
                engine::Log::Error("the office hub could not be opened; the game stays on an empty screen");
            }
            if (self) {
                engine::GameObject::Destroy(self->GetGameObject());
            }
        };
        if (auto* image = logo->m_LogoImage.Get()) {
            engine::Fade(*image, 0.f, 1.f).SetTarget(image).OnComplete(std::move(handOver));
        } else {
            handOver();
        }
    };
    // The 0.8 s delay and the 1 s fade make about 1.8 s from here to the hub.
    if (auto* delay = DelayCallAction::Instance()) {
        delay->DelayAction(0.8f, std::move(fadeOut));
    } else {
        fadeOut();
    }
}
