#pragma once

#include "core/db/trava_nomeada.h"

#include <QString>
#include <memory>
#include <utility>
#include <vector>

// The server lock under which a product code of a company is checked free and written. The
// table keeps no unique key on (codigo, empresa) (installations may hold old duplicates), so a
// workstation creating a code holds this lock from its check to the commit of its insert; one
// typing the same code meanwhile waits, then finds the row. Codes the checks call equal or
// similar ("12", "0012", "12 ") share one lock.
QString AssuntoTravaCodigoProduto(const QString& empresa, const QString& codigo);

// The locks of several codes, each (empresa, codigo) once, taken in one order so that two
// workstations locking overlapping lists never wait on each other. Each lock is waited for up to
// `segundos` (0: taken only when free).
class TravaCodigosProduto
{
public:
    TravaCodigosProduto(Connection& rede, const std::vector<std::pair<QString, QString>>& empresaCodigo,
                        int segundos = 60);
    bool obtida() const { return pendente_.isEmpty(); }
    // "codigo empresa" of the code whose lock did not come, for the message.
    const QString& pendente() const { return pendente_; }

private:
    std::vector<std::unique_ptr<TravaNomeada>> travas_;
    QString pendente_;
};
