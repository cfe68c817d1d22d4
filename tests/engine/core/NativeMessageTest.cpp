/*
 * Checks that messages sent by object and method name, even from another thread, wait in a queue
 * and reach the component's reflected method only when a frame runs.
 */
#include "engine/core/Reflection.h"
#include "engine/platform/NativeMessages.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

class Receiver : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<Receiver>& t) { t.Method("PrivacyCall", &Receiver::PrivacyCall); }
    void PrivacyCall(std::string msg) { got.push_back(std::move(msg)); }
    std::vector<std::string> got;
};

TEST(NativeMessages, DeliveredBetweenFramesEvenFromWorkers) {
    engine::testing::Harness h;
    engine::TypeRegistry::Instance().Add<Receiver>("TestReceiver");
    auto* rec = engine::GameObject::Create("Z_SDK")->AddComponent<Receiver>();
    std::thread worker([] { engine::NativeMessages::Send("Z_SDK", "PrivacyCall", "1"); });
    // Joining first makes sure the message is already queued when the empty list is checked.
    worker.join();
    EXPECT_TRUE(rec->got.empty()) << "nothing is delivered inside Send";
    h.SendNative("Nobody", "PrivacyCall", "x");
    h.StepFrames(1);
    EXPECT_EQ(rec->got, (std::vector<std::string>{"1"}));
    EXPECT_TRUE(h.Log().Contains("Nobody"));
    // Counts the message to "Nobody" too, though no object received it.
    EXPECT_EQ(engine::NativeMessages::Delivered().size(), 2u);
}

} // namespace
