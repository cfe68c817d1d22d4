/*
 * Holds the registered ad backends and answers which of them are ready by walking the entries in
 * registration order. The table owns the backends, so pointers from Find and FirstReady are valid
 * only as long as it holds them.
 */
#include "platform/ads/AdTable.h"

#include "platform/ads/AdBase.h"

#include <algorithm>

// Defaulted here, where AdBase is a complete type: the header only declares it, and destroying a
// unique_ptr to it needs the full class.
AdTable::AdTable() = default;
AdTable::AdTable(AdTable&&) noexcept = default;
AdTable& AdTable::operator=(AdTable&&) noexcept = default;
AdTable::~AdTable() = default;

bool AdTable::Add(ADTYPE type, std::unique_ptr<AdBase> ad) {
    if (!ad || Contains(type)) {
        return false;
    }
    m_entries.push_back({type, std::move(ad)});
    return true;
}

AdBase* AdTable::Find(ADTYPE type) const {
    for (const auto& e : m_entries) {
        if (e.type == type) {
            return e.ad.get();
        }
    }
    return nullptr;
}

// With A_GDT not ready and only A_Admob ready, asking for A_GDT gives false and asking for A_Auto
// gives true, both with the list "A_Admob,".
ReadyAnswer AdTable::Readiness(ADTYPE adtype, const std::function<bool(AdBase&)>& isReady) const {
    ReadyAnswer answer;
    bool any = false;
    bool wanted = false;
    for (const auto& e : m_entries) {
        if (!isReady(*e.ad)) {
            continue;
        }
        any = true;
        wanted = wanted || e.type == adtype;
        answer.readyList += AdTypeName(e.type) + ",";
    }
    answer.ready = IsAnyAdSource(adtype) ? any : wanted;
    return answer;
}

AdBase* AdTable::FirstReady(const std::function<bool(AdBase&)>& isReady) const {
    for (const auto& e : m_entries) {
        if (isReady(*e.ad)) {
            return e.ad.get();
        }
    }
    return nullptr;
}

void AdTable::CompleteList(std::vector<ADTYPE>& list) const {
    for (const auto& e : m_entries) {
        if (std::find(list.begin(), list.end(), e.type) == list.end()) {
            list.push_back(e.type);
        }
    }
}
