#include "core/db/activity_log.h"

#include "core/db/momento_servidor.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/db/statement_routines.h"
#include "core/db/table_repair.h"
#include "core/session/globais.h"
#include "core/session/sessao.h"
#include "core/session/variaveis_estado.h"
#include "core/text/conversoes.h"
#include "platform/sql/digits.h"
#include "platform/sql/transaction.h"

#include <QSysInfo>
#include <mutex>
#include <optional>

namespace {
// While a row is being written, any log request it causes (the insert's own failure, a
// failing clock read) is only noted: a failed insert into the log table must not ask for
// another row that would fail the same way. Of the thread writing it: a row another thread
// writes meanwhile (the background re-send's, on a connection of its own) is written too.
thread_local int gravando = 0;
thread_local QString operacaoAninhada;

// This workstation's name, fixed while the program runs.
QString IdentificacaoMicro()
{
    static const QString micro = !NomeMaquinaLocal.isEmpty() ? NomeMaquinaLocal : QSysInfo::machineHostName();
    return micro;
}

struct Gravando
{
    Gravando()
    {
        ++gravando;
        operacaoAninhada.clear();
    }
    ~Gravando() { --gravando; }
};
} // namespace

QString NomeTabelaLogDe(const QDate& data)
{
    // Every log row names its month's table: by its digits, Qt's format for other years.
    if (data.isValid() && data.year() >= 1000 && data.year() <= 9999) {
        char16_t nome[8] = {u'l', u'g'};
        writeDigits(nome + 2, data.month(), 2);
        writeDigits(nome + 4, data.year(), 4);
        return QString(reinterpret_cast<const QChar*>(nome), 8);
    }
    return "lg" + data.toString("MMyyyy");
}

namespace {
// Lines that could not be written yet: the server was out of reach, or a unit of work was open
// on the connection (a line written inside it would vanish with its rollback, and the line
// telling why a unit failed is the one most needed). They are written, in order, before the
// next line that can be. Any thread may keep a line or write the kept ones, each under the lock.
std::vector<LinhaLogPendente>& Pendentes()
{
    return SessaoAtual().LogPendente;
}
std::mutex& TravaPendentes()
{
    static std::mutex trava;
    return trava;
}
constexpr size_t MaximoPendentes = 1000;

void Guardar(const QString& operacao, const QString& detalhe, const QString& usuario)
{
    const std::lock_guard trava(TravaPendentes());
    if (Pendentes().size() >= MaximoPendentes)
        Pendentes().erase(Pendentes().begin());
    Pendentes().push_back({operacao, detalhe, usuario});
}

// The oldest kept line, taken out to be written; put back first when it could not be.
std::optional<LinhaLogPendente> TomarPendente()
{
    const std::lock_guard trava(TravaPendentes());
    if (Pendentes().empty())
        return std::nullopt;
    LinhaLogPendente linha = std::move(Pendentes().front());
    Pendentes().erase(Pendentes().begin());
    return linha;
}
void DevolverPendente(LinhaLogPendente linha)
{
    const std::lock_guard trava(TravaPendentes());
    Pendentes().insert(Pendentes().begin(), std::move(linha));
}

// The month's table as the calling thread's clock names it; the program's thread also keeps
// it as the session's.
QString TabelaLogDoRelogio()
{
    const QString tabela = NomeTabelaLogDe(DataHoje());
    if (ThreadDaSessao())
        NomeTabelaLog = tabela;
    return tabela;
}

// PrimeiraMaiuscula of the last text given, kept.
struct MaiusculaGuardada
{
    QString texto, maiuscula;
    bool feita = false;
    const QString& de(const QString& t)
    {
        if (!feita || t != texto) {
            maiuscula = PrimeiraMaiuscula(t);
            texto = t;
            feita = true;
        }
        return maiuscula;
    }
};

// The insert of one row into the month's table (`tabela`), dated by the server's clock as last
// read. `adotado` is the moment just taken as that clock, when there is one: its literal is written
// by its digits instead of read back from the clock's text (the same 'yyyy-mm-dd hh:mm:ss').
QString SqlLinhaLogDoRelogio(const QString& operacao, const QString& detalhe, const QString& usuario,
                             QString& tabela, const QDateTime* adotado = nullptr)
{
    tabela = TabelaLogDoRelogio();
    const bool erro = operacao == "ERRO";
    // The clock takes a moment after 1900 only (AdotarDataHoraServidor).
    const QString momento =
        adotado && adotado->date() > QDate(1900, 1, 1) ? MomentoPorDigitos(*adotado, true) : QString();
    // Written into one text: every post writes a row or two. The detail's heading, escaped, is the
    // same row after row: it is made again only when the version or the machine changes.
    struct Cabecalho
    {
        QString versao, micro, escapado;
        bool feito = false;
    };
    thread_local Cabecalho cabecalho;
    const QString micro = IdentificacaoMicro();
    if (!cabecalho.feito || cabecalho.versao != VersaoSistema || cabecalho.micro != micro) {
        cabecalho.escapado = EscapeSqlText(QStringLiteral("[Versão:") + VersaoSistema +
                                           QStringLiteral("] [Micro:") + micro + "]\r\n");
        cabecalho.versao = VersaoSistema;
        cabecalho.micro = micro;
        cabecalho.feito = true;
    }
    const QString textoDetalhe = TirarCaracteresSql(detalhe);
    QString sql;
    sql.reserve(120 + tabela.size() + cabecalho.escapado.size() + 2 * textoDetalhe.size());
    // Each value quoted where it stands, as ColocarAspas quotes it, without a text of its own.
    const auto aspas = [&sql](const QString& texto) {
        sql += u'\'';
        sql += EscapeSqlText(texto);
        sql += u'\'';
    };
    // The module, the user and most operations are the same row after row: their capitals are
    // worked out again only when the text changes.
    thread_local MaiusculaGuardada modulo, nomeUsuario, operacaoGuardada;
    sql += QLatin1StringView("insert into ");
    sql += tabela;
    sql += QLatin1StringView(" (Sistema,Data,Usuario,Operacao,Detalhe,Empresa)  VALUES (");
    aspas(modulo.de(EstadoVariaveis().NomeModulo).left(20));
    sql += u',';
    if (momento.isNull())
        sql += DataHoraSql(DataHoraServidorLidaTexto());
    else
        aspas(momento);
    sql += u',';
    aspas(erro ? QString("ERRO") : PrimeiroNaoVazio(usuario, nomeUsuario.de(NomeUsuario)));
    sql += u',';
    aspas(erro ? QString("ERRO") : operacaoGuardada.de(operacao).left(30));
    sql += u',';
    sql += u'\'';
    sql += cabecalho.escapado;
    sql += EscapeSqlText(textoDetalhe);
    sql += u'\'';
    sql += u',';
    aspas(EmpresaPadrao);
    sql += u')';
    return sql;
}

// The same, the clock read first.
QString SqlLinhaLog(Connection& conexao, const QString& operacao, const QString& detalhe,
                    const QString& usuario, QString& tabela)
{
    DataHoraServidor(&conexao);
    return SqlLinhaLogDoRelogio(operacao, detalhe, usuario, tabela);
}

// Writes one row; false when it must be kept for later (the server is out of reach).
bool GravarLinha(const QString& operacaoDada, const QString& detalheDado, const QString& usuario)
{
    Gravando guarda;
    const QString operacao = operacaoDada.left(30).trimmed();
    Connection& rede = QvDbGlobal().Rede;
    const QString detalhe = detalheDado.trimmed();
    if (detalhe.isEmpty()) {
        DataHoraServidor(&rede);
        TabelaLogDoRelogio();
        return true;
    }
    const bool erro = operacao == "ERRO";
    QString tabela;
    const QString sql = SqlLinhaLog(rede, operacao, detalhe, usuario, tabela);
    // An error row never opens a message box of its own.
    bool gravou = ExecutaSql(sql, &rede, !erro);
    // The month's table is missing (the month changed while the program ran): make it and
    // write the row once more; a second failure ends here.
    if (operacaoAninhada == "Executa update") {
        operacaoAninhada.clear();
        ReparoTabelas::atual().CriarTabelaAusente(tabela, "rede");
        gravou = ExecutaSql(sql, &rede, !erro);
    }
    // A row the server refused would be refused again; one that never reached it waits.
    return gravou || rede.connected();
}
} // namespace

void GravarLog(const QString& operacao, const QString& detalhe, const QString& usuario)
{
    if (gravando > 0) {
        operacaoAninhada = operacao;
        return;
    }
    Connection& rede = QvDbGlobal().Rede;
    if (rede.inTransaction()) {
        Guardar(operacao, detalhe, usuario);
        return;
    }
    while (std::optional<LinhaLogPendente> linha = TomarPendente()) {
        if (!GravarLinha(linha->operacao, linha->detalhe, linha->usuario)) {
            DevolverPendente(std::move(*linha));
            Guardar(operacao, detalhe, usuario);
            return;
        }
    }
    if (!GravarLinha(operacao, detalhe, usuario))
        Guardar(operacao, detalhe, usuario);
}

namespace {
std::optional<LinhaLogNaUnidade> LinhaNaUnidade(Connection& conexao, const QString& operacaoDada,
                                                const QString& detalheDado, const QDateTime* momento)
{
    LinhaLogNaUnidade linha;
    linha.operacao = operacaoDada.left(30).trimmed();
    linha.detalhe = detalheDado.trimmed();
    if (linha.detalhe.isEmpty())
        return std::nullopt;
    if (momento)
        AdotarDataHoraServidor(*momento);
    linha.sql = momento ? SqlLinhaLogDoRelogio(linha.operacao, linha.detalhe, {}, linha.tabela, momento)
                        : SqlLinhaLog(conexao, linha.operacao, linha.detalhe, {}, linha.tabela);
    return linha;
}

void GravarLinhaNaUnidade(Connection& conexao, const QString& operacao, const QString& detalhe,
                          const QDateTime* momento)
{
    const std::optional<LinhaLogNaUnidade> linha = LinhaNaUnidade(conexao, operacao, detalhe, momento);
    if (!linha)
        return;
    // A month's table not made yet cannot be made inside the unit (a table's creation commits
    // it): the row waits and is written, table and all, after the next row outside a unit.
    if (!conexao.executeInTurn({{linha->sql}}, Connection::LastStatement::TableMayBeMissing))
        Guardar(linha->operacao, linha->detalhe, {});
}
} // namespace

std::optional<LinhaLogNaUnidade> LinhaLogNaUnidadeEm(Connection& conexao, const QString& operacao,
                                                     const QString& detalhe, const QDateTime& momento)
{
    return LinhaNaUnidade(conexao, operacao, detalhe, momento.isValid() ? &momento : nullptr);
}

void GuardarLinhaLogSemTabela(const LinhaLogNaUnidade& linha)
{
    Guardar(linha.operacao, linha.detalhe, {});
}

void GravarLogNaUnidade(Connection& conexao, const QString& operacao, const QString& detalhe)
{
    GravarLinhaNaUnidade(conexao, operacao, detalhe, nullptr);
}

void GravarLogNaUnidadeEm(Connection& conexao, const QString& operacao, const QString& detalhe,
                          const QDateTime& momento)
{
    GravarLinhaNaUnidade(conexao, operacao, detalhe, momento.isValid() ? &momento : nullptr);
}

void GravarLogDaMudanca(const QString& operacao, const QString& detalhe)
{
    Connection& rede = QvDbGlobal().Rede;
    if (gravando == 0 && rede.inTransaction())
        GravarLinhaNaUnidade(rede, operacao, detalhe, nullptr);
    else
        GravarLog(operacao, detalhe);
}

int LinhasLogPendentes()
{
    const std::lock_guard trava(TravaPendentes());
    return int(Pendentes().size());
}
void DescartarLogPendente()
{
    const std::lock_guard trava(TravaPendentes());
    Pendentes().clear();
}
