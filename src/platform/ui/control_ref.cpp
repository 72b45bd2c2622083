/*
 * Holds one process-wide ControlActions, whose functions stay empty until some are installed.
 */
#include "platform/ui/control_ref.h"

#include <utility>

namespace {
ControlActions& controlActionsSlot()
{
    static ControlActions actions;
    return actions;
}
} // namespace

const ControlActions& ControlActions::current()
{
    return controlActionsSlot();
}

ControlActions ControlActions::install(ControlActions actions)
{
    // After the swap the parameter holds the old actions.
    std::swap(controlActionsSlot(), actions);
    return actions;
}
