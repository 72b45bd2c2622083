#include "fiscal/nfce/ibptax.h"

#include "core/config/settings_files.h"
#include "core/files/file_routines.h"
#include "core/session/globais.h"
#include "core/session/variaveis_estado.h"
#include "core/text/conversoes.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/db/statement_routines.h"
#include "core/files/file_routines.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "platform/sql/transaction.h"
#include "schema/generico_db.h"
#include "widgets/window_helpers.h"

#include <QFile>
#include <QStringList>

#include <cmath>
#include <limits>
#include <optional>

namespace {

// The state whose rows this run loaded; another state, or an emptied table, loads again.
QString EstadoCarregado;

constexpr int LinhasPorComando = 500;

// A rate as an SQL number: the published files write it with a decimal point.
std::optional<QString> Aliquota(const QString& texto)
{
    bool ok = false;
    const double valor = texto.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(valor))
        return std::nullopt;
    return QString::number(valor, 'g', 17);
}

std::optional<QString> Inteiro(const QString& texto)
{
    bool ok = false;
    const int valor = texto.trimmed().toInt(&ok);
    if (!ok)
        return std::nullopt;
    return QString::number(valor);
}

// One line of the published file, "codigo;ex;tipo;descricao;nacionalfederal;
// importadosfederal;estadual;municipal;..." (the validity dates, key, version and source
// that follow are not kept), as the values of an insert; nothing for a line that is not a
// row, the header included. Fields are not quoted in these files: a quote in a description
// is part of it.
std::optional<QString> ValoresDaLinha(const QString& linha)
{
    const QStringList campos = linha.split(';');
    if (campos.size() < 8)
        return std::nullopt;
    const QString codigo = campos[0].trimmed();
    if (codigo.isEmpty())
        return std::nullopt;
    // An item without an exception number has ex 0.
    const auto ex = campos[1].trimmed().isEmpty() ? std::optional<QString>("0") : Inteiro(campos[1]);
    const auto tabela = Inteiro(campos[2]);
    if (!ex || !tabela)
        return std::nullopt;
    QStringList valores{ColocarAspas(codigo), *ex, *tabela, ColocarAspas(campos[3].trimmed())};
    for (int i = 4; i < 8; ++i) {
        const auto aliquota = Aliquota(campos[i]);
        if (!aliquota)
            return std::nullopt;
        valores << *aliquota;
    }
    return "(" + valores.join(',') + ")";
}

} // namespace

void ImportarTabelaIBPTax(const QString& ufDada)
{
    const QString uf = ufDada.trimmed().toUpper();
    // The maker's download area is not reachable from this platform: the file the
    // installation folder holds is used as it is.
    const QString arquivo = "TabelaIBPTax" + uf + "15.1.B.csv";

    Connection* local = &QvDbGlobal().Local;
    if (!ExisteFieldMySql(local, "ibptax", "codigo"))
        GenericoDbGlobal().CriaIbptax();
    if (uf == EstadoCarregado && !TabelaSemRegistros("ibptax", "local", "codigo"))
        return;
    if (!QFile::exists(CaminhoSistema(arquivo)))
        return;

    QStringList linhas;
    for (const QString& linha : LerLinhasIni(arquivo, std::numeric_limits<int>::max()))
        if (const auto valores = ValoresDaLinha(linha))
            linhas << *valores;
    if (linhas.isEmpty())
        return;

    GenericoDbGlobal().CriaIbptax();
    // The state's rows go in as one unit: a load cut short leaves no partial table behind
    // where the table's engine takes part in transactions (InnoDB; engene.ini may choose
    // another for tables without recno, and then only the unrecorded state protects it).
    bool completo = true;
    try {
        RunInTransaction(*local, [&] {
            for (qsizetype inicio = 0; inicio < linhas.size(); inicio += LinhasPorComando) {
                MostrarAlerta("Incluindo IbpTax " + QString::number(inicio + 1), 0);
                ExecutaSqlLocal("insert into ibptax "
                                "(Codigo,ex,Tabela,Descricao,AliqNac,AliqImp,AliqEst,AliqMun) values " +
                                linhas.mid(inicio, LinhasPorComando).join(','));
            }
        });
    } catch (const SqlError&) {
        completo = false;
    }
    MostrarAlerta({}, 0);
    // A load cut short is not recorded, so that the next check loads the state again.
    if (!completo)
        return;
    EstadoCarregado = uf;
    CriarPasta(CaminhoSistema("telb"));
    GravarLinhasIni(ArquivoEstadoIbptax, {uf});
}

void InstalarBibliotecasCertificado()
{
    // The certificate and XML signature libraries are linked into the program here, so there
    // is nothing to copy or register.
}

namespace {

class GanchosFiscais : public GanchosConfiguracao
{
public:
    void EstadoEmpresaLido(const QString& uf) override
    {
        // The state whose approximate-tax rows this machine holds.
        const QString carregado = LerLinhasIni(ArquivoEstadoIbptax, 1).value(0).trimmed().toUpper();
        if (!uf.isEmpty() && uf != carregado)
            ImportarTabelaIBPTax(uf);
    }
    void ConfiguracaoLocalCarregada() override { InstalarBibliotecasCertificado(); }
};

} // namespace

void InstalarGanchosFiscais()
{
    GanchosConfiguracao::instalar(std::make_unique<GanchosFiscais>());
}
