#include "admin/log_atividades.h"

#include "core/db/activity_log.h"
#include "core/db/tabela_log.h"
#include "core/services/progresso.h"
#include "core/text/conversoes.h"
#include "platform/sql/connection.h"

#include <QDate>
#include <QRegularExpression>

namespace {

// A typed value taken literally inside a LIKE pattern: its own % and _ match only themselves.
QString LiteralLike(const QString& texto)
{
    QString t = texto;
    t.replace("\\", "\\\\").replace("%", "\\%").replace("_", "\\_");
    return t;
}

const QStringList ColunasLog = {"recno", "sistema", "data", "usuario", "operacao", "detalhe", "empresa"};

} // namespace

CondicaoLog MontarCondicaoLog(const FiltroLog& f)
{
    QStringList termos;
    QString descricao;
    const struct
    {
        const QString& valor;
        const char* coluna;
        const char* rotulo;
        bool contem;
    } campos[] = {
        {f.operacao, "Operacao", "Operação", false}, {f.usuario, "Usuario", "Usuário", false},
        {f.empresa, "Empresa", "Empresa", false},    {f.texto, "Detalhe", "Texto", true},
        {f.sistema, "Sistema", "Sistema", false},
    };
    for (const auto& c : campos) {
        if (c.valor.trimmed().isEmpty())
            continue;
        termos << QString(c.coluna) + " like " +
                      ColocarAspas((c.contem ? "%" : "") + LiteralLike(c.valor) + "%");
        descricao += "(" + QString::fromUtf8(c.rotulo) + "=" + c.valor + ")";
    }
    if (!f.inicio.isEmpty() && f.inicio.at(0) != ' ') {
        termos << "Data>=" + DataHoraSql(f.inicio);
        descricao += "(Data>=" + f.inicio + ")";
    }
    if (!f.fim.isEmpty() && f.fim.at(0) != ' ') {
        termos << "Data<=" + DataHoraSql(f.fim);
        descricao += "(Data<=" + f.fim + ")";
    }
    return {termos.join(" and "), descricao};
}

QStringList MesesDoPeriodo(const QDateTime& inicio, const QDateTime& fim)
{
    QStringList meses;
    QDate mes(inicio.date().year(), inicio.date().month(), 1);
    while (mes.isValid() && QDateTime(mes, QTime(0, 0)) < fim) {
        meses << NomeTabelaLogDe(mes);
        mes = mes.addMonths(1);
    }
    return meses;
}

int MontarArquivoLog(Connection& conexao, const QString& trabalho, const FiltroLog& filtro)
{
    const CondicaoLog c = MontarCondicaoLog(filtro);
    const QString onde = c.condicao.isEmpty() ? QString("1=1") : c.condicao;
    const QString atual = NomeTabelaLogDe(QDate::currentDate());
    CriarTabelaLog(atual);
    conexao.execute("drop table if exists " + trabalho);
    conexao.execute("create table " + trabalho + " select * from " + atual + " limit 0,0");
    const QDateTime inicio = QDateTime::fromString(filtro.inicio, "dd/MM/yyyy HH:mm");
    const QDateTime fim = QDateTime::fromString(filtro.fim, "dd/MM/yyyy HH:mm");
    for (const QString& tabela : MesesDoPeriodo(inicio, fim)) {
        const ResultSet colunas = conexao.query(
            "select lower(column_name) from information_schema.columns where table_schema=database() and "
            "table_name=" +
            ColocarAspas(tabela) + " order by ordinal_position");
        if (colunas.rows.empty()) {
            CriarTabelaLog(tabela);
            continue;
        }
        MostrarAlerta("Montando o Arquivo de Log [ " + tabela + " ]  Aguarde !!!", 0);
        QStringList nomes;
        for (const auto& l : colunas.rows)
            nomes << l[0].value_or(QString());
        if (nomes.mid(0, 7) == ColunasLog) {
            conexao.execute("insert into " + trabalho + " (" + ColunasLog.join(',') + ") select " +
                            ColunasLog.join(',') + " from " + tabela + " where " + onde);
            continue;
        }
        // A table of an older layout: the columns by name, one row at a time, under a gauge.
        const ResultSet linhas = conexao.query(
            "select sistema,data,usuario,operacao,convert(detalhe using utf8mb4),empresa from " + tabela +
            " where " + onde);
        const QString medidor = "Montando o Arquivo de Log [ " + tabela + " ]";
        const int total = int(linhas.rows.size());
        MostrarProgresso(medidor, {}, 0, total, 1);
        // The gauge closes however the copy ends.
        const struct FecharMedidor
        {
            ~FecharMedidor() { MostrarProgresso("fechar", {}, 0, 0, 0); }
        } fecharMedidor;
        int feitas = 0;
        for (const auto& l : linhas.rows) {
            QStringList valores;
            for (size_t i = 0; i < l.size(); ++i)
                valores << ColocarAspas(i == 1 ? l[i].value_or(QString()).left(10)
                                               : l[i].value_or(QString()));
            conexao.execute("insert into " + trabalho +
                            " (sistema,data,usuario,operacao,detalhe,empresa) VALUES (" + valores.join(',') +
                            ")");
            MostrarProgresso(medidor, {}, ++feitas, total, 1);
        }
    }
    MostrarAlerta({}, 0);
    return conexao.query("select count(*) from " + trabalho).rows[0][0].value_or("0").toInt();
}

QStringList OperacoesDoMes(Connection& conexao, const QDate& hoje, const QString& maquina)
{
    const QString mes = NomeTabelaLogDe(hoje);
    static const QRegularExpression nomeMaquina("^[A-Za-z0-9_]{0,10}$");
    if (!nomeMaquina.match(maquina).hasMatch())
        return {};
    const QString foto = mes + maquina.toLower();
    QStringList operacoes;
    try {
        // The snapshot stays as first taken: later operations of the month are typed.
        conexao.execute("create table if not exists " + foto + " select operacao from " + mes +
                        " group by operacao");
        for (const auto& linha : conexao.query("select operacao from " + foto + " order by operacao").rows)
            if (const QString o = linha[0].value_or(QString()).trimmed(); !o.isEmpty())
                operacoes << o;
    } catch (const SqlError&) {
        // A month without a log yet has nothing to offer.
    }
    return operacoes;
}
