#pragma once
#include "story/BagPopMgr.h"
#include "ui/GameServices.h"

// The bag-pop port of the game's services, served by the bag-pop stack.
class BagPopsPort final : public IBagPops {
public:
    void OpenBagPopOf(PopBase& pop) override { BagPopMgr::Instance()->OpenBagPop(&pop); }
    void ClosePop() override { BagPopMgr::Instance()->ClosePop(); }
    void CloseAllPop() override { BagPopMgr::Instance()->CloseAllPop(); }
};
