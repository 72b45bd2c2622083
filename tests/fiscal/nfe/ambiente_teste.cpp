#include "fiscal/dfe/configuracoes.h"

#include <gtest/gtest.h>

namespace {

// The notes of the tests carry the offsets of their states, whatever zone the machine runs in.
class FusoPorEstado : public ::testing::Environment
{
public:
    void SetUp() override { TimeZoneDFe().ModoDeteccao = tzPCN; }
};

const auto* const fuso = ::testing::AddGlobalTestEnvironment(new FusoPorEstado);

} // namespace
