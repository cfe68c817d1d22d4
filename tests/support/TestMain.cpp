// Test entry for every test executable: registers the game's types once, then runs the tests.
#include "engine/platform/Application.h"

#include <gtest/gtest.h>

namespace vellmark {
void RegisterGameTypes();
}

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    engine::Application::SetUnitTest(true);
    vellmark::RegisterGameTypes();
    return RUN_ALL_TESTS();
}
