#pragma once
#include "story/BagPopMgr.h"
#include "ui/GameServices.h"

#include <algorithm>
#include <vector>

// The bag-pop port of the game's services, served by the bag-pop stack.
class BagPopsPort final : public IBagPops {
public:
    void OpenBagPopOf(PopBase& pop) override { BagPopMgr::Instance()->OpenBagPop(&pop); }
    void ClosePop() override { BagPopMgr::Instance()->ClosePop(); }
    void CloseAllPop() override { BagPopMgr::Instance()->CloseAllPop(); }
    // Only a pop this stack has open: a lock's own close must never close another pop.
    void CloseBagPopOf(PopBase& pop) override {
        BagPopMgr* mgr = BagPopMgr::Instance();
        const std::vector<PopBase*> open = mgr->OpenedPops();
        if (std::find(open.begin(), open.end(), &pop) != open.end()) {
            mgr->ClosePop(&pop);
        }
    }
};
