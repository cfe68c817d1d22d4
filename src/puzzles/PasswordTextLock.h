#pragma once
#include "puzzles/LockBase.h"

#include <string>

// String keys: each key button of the template passes its string (usually a letter), typed up to
// m_maxKey characters; the lock opens when the entry is the answer in any letter case. A wrong full
// entry stays until the player deletes or clears it; delete and clear act at once, ungated.
class PasswordTextLock : public LockBase {
public:
    static void Reflect(engine::TypeBuilder<PasswordTextLock>& t);

    void OpenInit() override;
    using LockBase::Btn_TriggerClick;
    virtual void Btn_TriggerClick(std::string key);
    virtual void Btn_Clear();
    void Btn_Delete();

    engine::Ref<engine::Text> m_ContentText;
    std::string m_CorrectKeys; // the entry
    int m_maxKey = 4;
    std::string m_Key;

protected:
    void ShowEntry();
    // Types the key and opens on the answer; the caller has sounded and gated it.
    void Type(const std::string& key);
};
