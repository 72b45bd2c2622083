#include "platform/ui/silent_abort.h"

int main(int argc, char** argv)
{
    Application app(argc, argv);
    return 0;
}
