/*
 * Owns the program's shared TDbFrp through a function-local static that PrepararFast() fills or
 * empties.
 */
#include "printing/db_fast_report.h"

#include "core/db/qv_db.h"

namespace {

std::unique_ptr<TDbFrp>& Modulo()
{
    static std::unique_ptr<TDbFrp> modulo;
    return modulo;
}

} // namespace

TDbFrp::TDbFrp()
{
    for (size_t i = 0; i < consultas_.size(); ++i)
        consultas_[i] =
            std::make_unique<Dataset>(&QvDbGlobal().Rede, QString("Zq%1").arg(i + 1, 2, 10, QChar('0')));
}

void PrepararFast(const QString& flag)
{
    // A repeated "1" keeps the existing queries; "0" invalidates pointers got earlier from
    // DbFrp().
    if (flag == "1" && !Modulo())
        Modulo() = std::make_unique<TDbFrp>();
    else if (flag == "0")
        Modulo().reset();
}

TDbFrp* DbFrp()
{
    return Modulo().get();
}
