#include "fiscal/dfe/issuing/ibptax.h"

#include "core/config/settings_files.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/db/statement_routines.h"
#include "core/files/file_routines.h"
#include "core/services/mensagem.h"
#include "core/services/progresso.h"
#include "core/session/globais.h"
#include "core/session/variaveis_estado.h"
#include "core/text/conversoes.h"
#include "fiscal/dfe/issuing/baixar_ibptax.h"
#include "fiscal/nfe/ibpt/ibptax.h"
#include "platform/sql/transaction.h"
#include "schema/generico_db.h"

#include <QFile>
#include <QStringList>

#include <exception>

namespace {

// The state whose rows this machine's table holds: the one recorded when the session's settings
// were read, then each one loaded; another state, or an emptied table, loads again.
QString EstadoCarregado;

constexpr int LinhasPorComando = 500;
// The bad lines a message lists; the rest are counted.
constexpr int LinhasNaMensagem = 10;

QString Numero(double valor)
{
    return QString::number(valor, 'g', 17);
}

// One row of the table as the values of an insert, or the reason it cannot be one: the
// table keeps the exception as a number, and a row without its code matches no product.
QString ValoresDoRegistro(const nfe::TZEDiIBPTaxRegistro& r, QString& erro)
{
    const auto invalido = [&](const QString& motivo) {
        erro = QStringLiteral("Linha %1: %2").arg(r.Linha).arg(motivo);
        return QString();
    };
    if (r.Codigo.isEmpty())
        return invalido(QStringLiteral("Registro inválido, código em branco!"));
    bool ok = true;
    const int ex = r.Ex.isEmpty() ? 0 : r.Ex.toInt(&ok);
    if (!ok)
        return invalido(QStringLiteral("'%1' não é um valor inteiro válido").arg(r.Ex));
    const QStringList valores{ColocarAspas(r.Codigo),    QString::number(ex), QString::number(r.Tabela),
                              ColocarAspas(r.Descricao), Numero(r.AliqNac),   Numero(r.AliqImp),
                              Numero(r.AliqEst),         Numero(r.AliqMun)};
    return "(" + valores.join(',') + ")";
}

// The lines left out of the table, by number, so the file can be mended.
void AvisarLinhasInvalidas(const QString& arquivo, const QStringList& erros)
{
    if (erros.isEmpty())
        return;
    QString texto = QStringLiteral("Tabela IBPT %1: %2 linha(s) inválida(s) não incluída(s):\r\n")
                        .arg(arquivo)
                        .arg(erros.size());
    texto += erros.mid(0, LinhasNaMensagem).join(QStringLiteral("\r\n"));
    if (erros.size() > LinhasNaMensagem)
        texto += QStringLiteral("\r\n... e mais %1").arg(erros.size() - LinhasNaMensagem);
    MostrarMensagem(texto, QStringLiteral("Atenção"), QStringLiteral("OK"), {.cor = Vermelho});
}

} // namespace

void ImportarTabelaIBPTax(const QString& ufDada)
{
    const QString uf = ufDada.trimmed().toUpper();
    // A missing, old or expired file is fetched first, as a company save does, so the rows
    // loaded are the ones in force; without a download server the file on disk is used.
    if (!uf.isEmpty())
        BaixarTabelaIBPTax(uf);
    const QString arquivo = "TabelaIBPTax" + uf + "15.1.B.csv";

    Connection* local = &QvDbGlobal().Local;
    if (!ExisteFieldMySql(local, "ibptax", "codigo"))
        GenericoDbGlobal().CriaIbptax();
    if (uf == EstadoCarregado && !TabelaSemRegistros("ibptax", "local", "codigo"))
        return;
    if (!QFile::exists(CaminhoSistema(arquivo)))
        return;

    // The one reader of the published table; a bad line is reported by number and the rows
    // around it are kept.
    nfe::TZEDiIBPTax tabela;
    QStringList erros;
    tabela.OnErroImportacao = [&erros](const QString&, const QString& erro) { erros << erro; };
    try {
        tabela.AbrirTabela(CaminhoSistema(arquivo));
    } catch (const std::exception& e) {
        erros << QString::fromUtf8(e.what());
    }
    QStringList linhas;
    for (const auto& registro : tabela.Registros()) {
        QString erro;
        const QString valores = ValoresDoRegistro(registro, erro);
        if (valores.isEmpty())
            erros << erro;
        else
            linhas << valores;
    }
    AvisarLinhasInvalidas(arquivo, erros);
    if (linhas.isEmpty())
        return;

    // The state's rows are loaded beside the table in force and take its place in one rename,
    // which the server does at once whatever the tables' engine (engene.ini gives MyISAM to a
    // table without recno, where a transaction protects nothing): a load cut short leaves the
    // rows of the state loaded before, whole, and is not recorded, so the next check loads again.
    const QString carga = QStringLiteral("ibptaxcarga");
    GenericoDbGlobal().CriaIbptax(nullptr, QStringLiteral("carga"));
    bool completo = true;
    try {
        RunInTransaction(*local, [&] {
            for (qsizetype inicio = 0; inicio < linhas.size(); inicio += LinhasPorComando) {
                MostrarAlerta("Incluindo IbpTax " + QString::number(inicio + 1), 0);
                ExecutaSqlLocal("insert into " + carga +
                                " (Codigo,ex,Tabela,Descricao,AliqNac,AliqImp,AliqEst,AliqMun) values " +
                                linhas.mid(inicio, LinhasPorComando).join(','));
            }
        });
    } catch (const SqlError&) {
        completo = false;
    }
    MostrarAlerta({}, 0);
    if (completo) {
        ExecutaSqlLocal("drop table if exists ibptaxanterior");
        completo = ExecutaSqlLocal("rename table ibptax to ibptaxanterior, " + carga + " to ibptax");
    }
    ExecutaSqlLocal("drop table if exists " + (completo ? QStringLiteral("ibptaxanterior") : carga));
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
        // The file is written only once a load is whole: the machine's rows are that state's, and
        // a document of that state finds them loaded instead of loading them again.
        EstadoCarregado = carregado;
        if (!uf.isEmpty() && uf != carregado)
            ImportarTabelaIBPTax(uf);
    }
    void TabelaIbptaxAusente(const QString& uf) override { ImportarTabelaIBPTax(uf); }
    void ConfiguracaoLocalCarregada() override { InstalarBibliotecasCertificado(); }
};

} // namespace

void InstalarGanchosFiscais()
{
    GanchosConfiguracao::instalar(std::make_unique<GanchosFiscais>());
}
