#include "support/test_program.h"

int main(int argc, char** argv)
{
    return ZefraTestMain(argc, argv);
}
