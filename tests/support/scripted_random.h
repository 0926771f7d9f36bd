#pragma once

// A random script for tests: answers Below(n) from a queue of values (0 once it runs out)
// and records every n that was asked for, so a test can check the order of the draws.

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "render/random_source.h"

namespace tessarine::testing {

struct RandomScript {
    std::deque<int32_t> answers;
    std::vector<int32_t> asked;  // the n of every draw, in order
};

// Installs a script on `source`; the returned object stays valid as long as the script does.
inline std::shared_ptr<RandomScript> InstallScript(RandomSource& source,
                                                   std::deque<int32_t> answers = {}) {
    auto script = std::make_shared<RandomScript>();
    script->answers = std::move(answers);
    source.SetScript([script](int32_t n) {
        script->asked.push_back(n);
        if (script->answers.empty()) return int32_t{0};
        const int32_t v = script->answers.front();
        script->answers.pop_front();
        return v;
    });
    return script;
}

}  // namespace tessarine::testing
