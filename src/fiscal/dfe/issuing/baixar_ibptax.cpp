#include "fiscal/dfe/issuing/baixar_ibptax.h"

#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/net/download.h"
#include "core/session/globais.h"
#include "core/session/variaveis_estado.h"
#include "core/text/conversoes.h"
#include "fiscal/nfe/ibpt/ibptax.h"
#include "platform/sql/dataset.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <exception>

namespace {

// A table older than this is fetched again even when it claims to be valid: the published
// rates change in between.
constexpr int DiasValidadeArquivoIbpt = 180;

bool TabelaIbptVencida(const QString& arquivo, const QDate& hoje)
{
    const QFileInfo info(arquivo);
    if (!info.exists())
        return true;
    if (info.lastModified().date().daysTo(hoje) > DiasValidadeArquivoIbpt)
        return true;
    nfe::TZEDiIBPTax tabela;
    tabela.OnErroImportacao = [](const QString&, const QString&) {};
    try {
        tabela.AbrirTabela(arquivo);
    } catch (const std::exception&) {
        // A file that cannot be read is no table: fetched again like a missing one.
        return true;
    }
    return tabela.VigenciaFim().isValid() && hoje > tabela.VigenciaFim();
}

QStringList EstadosIbpt(const QString& uf)
{
    Dataset ds;
    const QString sql = uf.isEmpty()
                            ? "select siglaestado from empresa where siglaestado<>" + ColocarAspas("") +
                                  " and siglaestado is not null"
                            : "select siglaestado from empresa where siglaestado=" + ColocarAspas(uf);
    QStringList estados;
    // A company being included is not in the table yet: its own state comes first.
    if (!uf.isEmpty())
        estados << uf;
    if (AbrirSql(ds, &QvDbGlobal().Rede, sql))
        for (ds.first(); !ds.eof(); ds.next()) {
            const QString e = ds.fieldByName("siglaestado").asString().trimmed().toUpper();
            if (!e.isEmpty() && !estados.contains(e))
                estados << e;
        }
    return estados;
}

} // namespace

QString ArquivoTabelaIBPTax(const QString& uf)
{
    return CaminhoSistema("TabelaIBPTax" + uf.trimmed().toUpper() + "15.1.B.csv");
}

void BaixarTabelaIBPTax(const QString& ufDado, const QDate& hoje)
{
    if (HostDownload.trimmed().isEmpty())
        return;
    for (const QString& uf : EstadosIbpt(ufDado.trimmed().toUpper())) {
        // The state names a file: anything but two letters is no state of ours.
        if (uf.size() != 2 || !uf.at(0).isLetter() || !uf.at(1).isLetter())
            continue;
        const QString arquivo = ArquivoTabelaIBPTax(uf);
        if (!TabelaIbptVencida(arquivo, hoje))
            continue;
        QFile::remove(arquivo);
        const QString nome = QFileInfo(arquivo).fileName();
        BaixarArquivo(QFileInfo(arquivo).absolutePath() + "/", "/public/basearq/nfe/" + nome, nome);
    }
}
