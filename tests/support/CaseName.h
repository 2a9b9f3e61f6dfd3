// Names parameterised cases after their `name` member.
#pragma once

#include <gtest/gtest.h>

#include <string>

namespace torvik::testing_support {

struct CaseName {
    template <class Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& param) const {
        return param.param.name;
    }
};

}  // namespace torvik::testing_support
