/*
 * Points the seven connections of TQvDb at a test database, closes them, or sends Rede alone
 * through a TCP proxy, disconnecting first each time so that no open session keeps the old
 * settings.
 */
#include "support/qvdb_connections.h"

#include "support/tcp_proxy.h"

#include "core/db/qv_db.h"

#include <array>

namespace {
std::array<Connection*, 7> Connections(TQvDb& q)
{
    return {&q.Rede, &q.RedeTmp, &q.Local, &q.Tmp, &q.zCriar, &q.zComparador, &q.ArqCaptura};
}
} // namespace

void PointQvDbAt(TestDatabase& db, bool scratch)
{
    TQvDb& q = QvDbGlobal();
    for (Connection* c : Connections(q)) {
        c->disconnect();
        db.configure(*c);
    }
    if (!scratch)
        return;
    db.exec("create database if not exists " + db.name() + "tmp");
    // Set after configure(), so these names are the ones the next connect uses.
    q.Tmp.database = db.name() + "tmp";
    q.RedeTmp.database = db.name() + "tmp";
}

void DisconnectQvDb()
{
    for (Connection* c : Connections(QvDbGlobal()))
        c->disconnect();
}

void PointRedeThroughProxy(const TcpProxy& proxy)
{
    Connection& rede = QvDbGlobal().Rede;
    rede.disconnect();
    ConnectThroughProxy(rede, proxy);
    rede.connect();
}
