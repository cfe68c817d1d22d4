#pragma once
#include "platform/ads/ADTYPE.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class AdBase;

// The answer of a readiness query inside the mediation: the flag decides, the ready list ("A_QRV,A_Admob,",
// every ready backend's name followed by a comma, in table order) is only logged.
struct ReadyAnswer {
    bool ready = false;
    std::string readyList;
};

// The ad table: at most one backend per type, enumerated in registration order, never shrinks.
// The selection logic only reads it.
class AdTable {
public:
    struct Entry {
        ADTYPE type;
        std::unique_ptr<AdBase> ad;
    };

    AdTable();
    AdTable(AdTable&&) noexcept;
    AdTable& operator=(AdTable&&) noexcept;
    ~AdTable();

    // False (and the table unchanged) when the type is already there or ad is null.
    bool Add(ADTYPE type, std::unique_ptr<AdBase> ad);
    [[nodiscard]] AdBase* Find(ADTYPE type) const;
    [[nodiscard]] bool Contains(ADTYPE type) const { return Find(type) != nullptr; }
    [[nodiscard]] bool Empty() const { return m_entries.empty(); }
    [[nodiscard]] size_t Size() const { return m_entries.size(); }
    [[nodiscard]] std::vector<Entry>::const_iterator begin() const { return m_entries.begin(); }
    [[nodiscard]] std::vector<Entry>::const_iterator end() const { return m_entries.end(); }

    // Asks every backend in table order. For A_Auto or A_Config the flag is "any is ready"; for a network
    // type it is "that type is in the table and ready".
    [[nodiscard]] ReadyAnswer Readiness(ADTYPE adtype, const std::function<bool(AdBase&)>& isReady) const;
    // The first backend in table order that answers ready, or null.
    [[nodiscard]] AdBase* FirstReady(const std::function<bool(AdBase&)>& isReady) const;
    // Appends, in table order, every registered type that the list does not hold yet.
    void CompleteList(std::vector<ADTYPE>& list) const;

private:
    std::vector<Entry> m_entries;
};

// The repeat counter of the weighted choice: which network it chose last, and how many times in a row.
struct LookCount {
    ADTYPE type = ADTYPE::A_Auto;
    int count = 0;
};
