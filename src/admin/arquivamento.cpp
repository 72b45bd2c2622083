#include "admin/arquivamento.h"

#include "admin/motores_tabelas.h"
#include "core/db/activity_log.h"
#include "core/db/record_utilities.h"
#include "core/documents/contagem_estoque.h"
#include "core/documents/customer_helpers.h"
#include "core/services/progresso.h"
#include "core/text/conversoes.h"
#include "platform/sql/connection.h"
#include "platform/sql/transaction.h"

#include <QElapsedTimer>
#include <QPair>

namespace {

struct TermoTipo
{
    const char* item;
    const char* arquivar;
    const char* ativar; // null: the same
};

// clang-format off
const TermoTipo TermosContas[] = {
    {"Contas Pagas", "Tipo=3", "(Tipo=3 or Tipo=1)"},
    {"Contas Recebidas", "Tipo=4", "(Tipo=4 or Tipo=2)"},
    {"Comissões Pagas", "Tipo=6", "(Tipo=6 or Tipo=5)"},
};
// In the order the condition joins them.
const TermoTipo TermosMovimento[] = {
    {"Ordem de Serviço", "Tipo=0", nullptr}, {"Venda", "Tipo=1", nullptr},
    {"Transportes", "Tipo='T'", nullptr},    {"Frete", "Tipo='S'", nullptr},
    {"Compra", "Tipo=2", nullptr},           {"Entrada Interna", "Tipo=4", nullptr},
    {"Saída Interna", "Tipo=5", nullptr},    {"Pedido de Cliente", "Tipo=6", nullptr},
    {"Devolução do Cliente", "Tipo=7", nullptr}, {"Devolução pro Fornecedor", "Tipo=8", nullptr},
    {"Pedido pro Fornecedor", "Tipo=9", nullptr}, {"Nota Cancelada", "Tipo='C'", nullptr},
    {"Expedição", "Tipo='E'", nullptr},
};
const TermoTipo TermosDental[] = {
    {"Tratamentos", "(Tipo=2)", nullptr}, {"Odontograma", "(Tipo=3)", nullptr}, {"Laudo", "(Tipo=4)", nullptr},
};
// clang-format on

template <size_t N>
QStringList TermosMarcados(const TermoTipo (&termos)[N], const QStringList& marcados, SentidoArquivo sentido)
{
    QStringList t;
    for (const TermoTipo& termo : termos)
        if (marcados.contains(QString::fromUtf8(termo.item)))
            t << QString::fromUtf8(sentido == SentidoArquivo::Ativar && termo.ativar ? termo.ativar
                                                                                     : termo.arquivar);
    return t;
}

QString Data(const QDate& d)
{
    return DataSql(d.toString("dd/MM/yyyy"));
}
QString DataHoraInicio(const QDate& d)
{
    return DataHoraSql(d.toString("dd/MM/yyyy") + " 00:00:01");
}
QString DataHoraFim(const QDate& d)
{
    return DataHoraSql(d.toString("dd/MM/yyyy") + " 23:59:59");
}

QString TermoEmpresa(const PedidoArquivamento& p)
{
    return p.empresa.isEmpty() ? QString() : " and Empresa=" + ColocarAspas(p.empresa);
}

// The destination's columns for the copy, recno written as null so each row takes a new one.
QString ColunasDaCopia(Connection& conexao, const QString& destino)
{
    const ResultSet r = conexao.query("select column_name from information_schema.columns where "
                                      "table_schema=database() and table_name=" +
                                      ColocarAspas(destino) + " order by ordinal_position");
    QStringList colunas;
    for (const auto& linha : r.rows) {
        const QString c = linha[0].value_or(QString());
        colunas << (c.compare("recno", Qt::CaseInsensitive) == 0 ? QString("null") : "`" + c + "`");
    }
    if (colunas.isEmpty())
        throw SqlError(1146, "Table '" + destino + "' doesn't exist");
    return colunas.join(',');
}

} // namespace

QString CondicaoArquivamento(const PedidoArquivamento& p)
{
    const bool ativar = p.sentido == SentidoArquivo::Ativar;
    QString c;
    if (p.pagina == "Financeiro") {
        const QStringList t = TermosMarcados(TermosContas, p.marcados, p.sentido);
        if (t.isEmpty())
            return {};
        c = "(" + t.join(" or ") + ")";
        if (!ativar && p.marcados.contains("Apenas Conciliado"))
            c += " and Conciliado=" + ColocarAspas("SIM");
        c += " and DataPagamento>=" + Data(p.inicio) + " and DataPagamento<=" + Data(p.fim);
        // An entry without a payment date comes back whatever its kind and period, but only
        // within the chosen company: the company binds to both branches.
        if (ativar)
            c = "(" + c + " or DataPagamento is null)";
    } else if (p.pagina == "Caixa") {
        if (!p.marcados.contains("Movimento de Caixa"))
            return {};
        c = "DataEmissao>=" + Data(p.inicio) + " and DataEmissao<=" + Data(p.fim);
    } else if (p.pagina == "Estoque") {
        if (p.todos) {
            c = " Data>=" + Data(p.inicio) + " and Data<=" + Data(p.fim);
        } else {
            const QStringList t = TermosMarcados(TermosMovimento, p.marcados, p.sentido);
            if (t.isEmpty())
                return {};
            c = "(" + t.join(" or ") + ") and Data>=" + Data(p.inicio) + " and Data<=" + Data(p.fim);
        }
    } else if (p.pagina == "Producao") {
        c = "Tipo='Z' and Data>=" + Data(p.inicio) + " and Data<=" + Data(p.fim);
    } else if (p.pagina == "Dental") {
        const QStringList t = TermosMarcados(TermosDental, p.marcados, p.sentido);
        if (t.isEmpty())
            return {};
        c = "(" + t.join(" or ") + ") and Data>=" + Data(p.inicio) + " and Data<=" + Data(p.fim);
        if (!ativar)
            c += " and conclusao>=" + DataHoraInicio(p.inicio) + " and conclusao<=" + DataHoraFim(p.fim);
    } else if (p.pagina == "PgDanfe") {
        if (!p.marcados.contains("Danfe NFce + Danfe NFe"))
            return {};
        c = " datahora is not null and Datahora>=" + DataHoraInicio(p.inicio) +
            " and Datahora<=" + DataHoraFim(p.fim);
    }
    return c + TermoEmpresa(p);
}

int MoverLinhas(Connection& conexao, const QString& origem, const QString& destino, const QString& condicao,
                const std::function<void()>& antesDeApagar)
{
    const auto copiarEApagar = [&](quint64 esperadas) {
        const QString colunas = ColunasDaCopia(conexao, destino);
        const quint64 copiadas = conexao.execute("insert into " + destino + " select " + colunas + " from " +
                                                 origem + " where " + condicao);
        if (antesDeApagar)
            antesDeApagar();
        const quint64 apagadas = conexao.execute("delete from " + origem + " where " + condicao);
        if (copiadas != apagadas || copiadas != esperadas)
            throw SqlError(0, "as linhas de " + origem + " mudaram durante o arquivamento");
        return int(copiadas);
    };
    if (TodasTransacionais(conexao, {origem, destino}))
        return RunInTransaction(conexao, [&] {
            // The set is locked first: a row written meanwhile either waits for this unit or is
            // not in the set, so the copy and the delete see the same rows.
            const ResultSet travadas =
                conexao.query("select 1 from " + origem + " where " + condicao + " for update");
            return travadas.rows.empty() ? 0 : copiarEApagar(travadas.rows.size());
        });
    // Tables without transactions (MyISAM, the installation's usual engine) lock no rows and undo
    // nothing: both tables are locked whole, so nobody writes between the copy and the delete.
    conexao.execute("lock tables " + origem + " write, " + destino + " write");
    try {
        const ResultSet n = conexao.query("select count(*) from " + origem + " where " + condicao);
        const quint64 esperadas = n.rows.empty() ? 0 : n.rows[0][0].value_or("0").toULongLong();
        const int movidas = esperadas == 0 ? 0 : copiarEApagar(esperadas);
        conexao.execute("unlock tables");
        return movidas;
    } catch (...) {
        try {
            conexao.execute("unlock tables");
        } catch (const SqlError&) {
        }
        throw;
    }
}

namespace {

const QString NaoInterrompa = QStringLiteral(" ( Não Interrompa !!! )");

// Every table a page moves, active and history.
QStringList TabelasDaPagina(const QString& pagina)
{
    if (pagina == "Financeiro")
        return {"recpag", "hstconta"};
    if (pagina == "Caixa")
        return {"caixa", "caixahst"};
    if (pagina == "Estoque")
        return {"os", "oshst", "osdet", "osdethst", "venda", "movihst", "vendadet", "dethst"};
    if (pagina == "Producao")
        return {"matprima", "matphst", "processo", "prochst", "produtos", "prodthst", "producao", "prodhst"};
    if (pagina == "Dental")
        return {"domingo", "segunda",  "terca",       "quarta",  "quinta",     "sexta",  "sabado",
                "agnhst",  "radiogdt", "radiogdthst", "fotorad", "fotoradhst", "radiog", "radioghst"};
    if (pagina == "PgDanfe")
        return {"danfe", "danfehst"};
    return {};
}

// One run of the screen: its log rows, its notices and the moves in the order the page makes
// them. A failing move throws and ends the run where it stands.
class Execucao
{
public:
    Execucao(const PedidoArquivamento& p, Connection& conexao, ResultadoArquivamento& r)
        : p(p), conexao(conexao), r(r), ativar(p.sentido == SentidoArquivo::Ativar),
          operacao(ativar ? "Ativamento" : "Arquivamento")
    {
        tempo.start();
    }

    QString segundos() const { return QString::number(tempo.elapsed() / 1000); }
    QString duracao() const { return " (Duração=" + segundos() + ")"; }

    // The part's log rows go with its unit of work: written when it is, never for a move undone.
    void comeco(const QString& assunto, const QString& condicao, bool comDuracao = false)
    {
        GravarLogDaMudanca(operacao,
                           "Começo do " + assunto + " " + condicao + (comDuracao ? duracao() : QString()));
    }
    // The end row also says what moved, and the failure that stopped the run.
    void fim(const QString& assunto, const QString& condicao)
    {
        GravarLogDaMudanca(operacao, "Fim do " + assunto + " " + condicao + duracao() + " " +
                                         r.movidas.join("; ") +
                                         (r.erro.isEmpty() ? QString() : " erro: " + r.erro));
    }
    void sucesso(const QString& texto) { r.sucessos.push_back({texto, tempo.elapsed() / 1000}); }

    // A step: its notice, the copy, the notice of the delete (when it has one), the delete.
    void mover(const QString& origem, const QString& destino, const QString& condicao,
               const QString& aviso = {}, const QString& avisoApagar = {})
    {
        if (!aviso.isEmpty())
            MostrarAlerta(aviso + NaoInterrompa, 0);
        const auto apagar = [&] {
            if (!avisoApagar.isEmpty())
                MostrarAlerta(avisoApagar + NaoInterrompa, 0);
        };
        const int n = MoverLinhas(conexao, origem, destino, condicao, apagar);
        r.movidas << origem + " -> " + destino + ": " + QString::number(n);
    }

    // The details of each document the reading finds, one document at a time.
    void moverDetalhes(const QString& leitura, const QList<QPair<QString, QString>>& tabelas, bool producao)
    {
        const ResultSet docs = conexao.query(leitura);
        for (const auto& doc : docs.rows) {
            const QString a = doc[0].value_or(QString());
            const QString b = doc[1].value_or(QString());
            const QString c = producao ? "Numero=" + ColocarAspas(b) + " and (Empresa=" + ColocarAspas(a) +
                                             " or empresa is null)"
                                       : "Numero=" + ColocarAspas(a);
            for (const auto& [origem, destino] : tabelas)
                mover(origem, destino, c);
        }
    }

    const PedidoArquivamento& p;
    Connection& conexao;
    ResultadoArquivamento& r;
    const bool ativar;
    const QString operacao;

private:
    QElapsedTimer tempo;
};

// The two pages of one table pair: the accounts and the cash.
void MoverContasOuCaixa(Execucao& e, const QString& condicao)
{
    const bool contas = e.p.pagina == "Financeiro";
    const QString ativo = contas ? "recpag" : "caixa", historico = contas ? "hstconta" : "caixahst";
    const QString assunto = e.operacao + " " + e.p.pagina;
    e.comeco(assunto, condicao);
    if (contas && !e.ativar)
        e.mover(ativo, historico, condicao, "Enviando Lançamento de Contas para Histórico - 1/2",
                "Apagando Lançamento de Contas do Ativo - 2/2");
    else if (contas)
        e.mover(historico, ativo, condicao, "Ativando Lançamento de Contas - 1/2",
                "Apagando Lançamento de Contas do Histórico - 2/2");
    else if (!e.ativar)
        e.mover(ativo, historico, condicao, "Enviando Movimento de Caixa para Histórico - 1/2",
                "Apagando Movimento de Caixa Ativo - 2/2");
    else
        e.mover(historico, ativo, condicao, "Ativando Movimento de Caixa - 1/2",
                "Apagando Movimento de Caixa do Histórico - 2/2");
    e.fim(assunto, condicao);
    if (contas)
        e.sucesso(e.ativar ? "Ativamento de Contas Realizado com Sucesso !!!"
                           : "Arquivamento de Contas Realizado com Sucesso !!!");
    else
        e.sucesso(e.ativar ? "Ativamento de Caixa Realizado com Sucesso !!!"
                           : "Arquivamento de Caixa Realizado com Sucesso !!!");
}

// The progress window stands over each step of a pair and closes after the pair.
void MoverPares(Execucao& e, const QList<QPair<QString, QString>>& tabelas, const QString& condicao)
{
    for (int i = 0; i < tabelas.size(); ++i) {
        const auto& [ativo, historico] = tabelas[i];
        ControlarProgresso({}, "andamento", {}, 0, 0);
        if (e.ativar)
            e.mover(historico, ativo, condicao);
        else
            e.mover(ativo, historico, condicao);
        if (i % 2 == 1)
            MostrarProgresso("fechar", "fechar", 0, 0, 0);
    }
}

void MoverMovimento(Execucao& e, const QString& condicao)
{
    const PedidoArquivamento& p = e.p;
    const bool os = p.todos || p.marcados.contains("Ordem de Serviço");
    bool documentos = p.todos;
    for (const QString& m : p.marcados)
        documentos = documentos ||
                     (m != "Ordem de Serviço" && !TermosMarcados(TermosMovimento, {m}, p.sentido).isEmpty());
    QList<QPair<QString, QString>> tabelas;
    if (os)
        tabelas << qMakePair(QString("os"), QString("oshst"))
                << qMakePair(QString("osdet"), QString("osdethst"));
    if (documentos)
        tabelas << qMakePair(QString("venda"), QString("movihst"))
                << qMakePair(QString("vendadet"), QString("dethst"));
    const QString assunto = e.operacao + " de Movimento de Estoque.";
    e.comeco(assunto, condicao, !e.ativar);
    MoverPares(e, tabelas, condicao);
    e.fim(assunto, condicao);
    e.r.recontar = e.ativar || !tabelas.isEmpty();
    e.sucesso(e.ativar ? "Ativamento de Movimento de Estoque Realizado com Sucesso !!!"
                       : "Arquivamento de Movimento de estoque realizado com Sucesso !!!");
}

void MoverProducao(Execucao& e, const QString& condicao)
{
    const QString passo = e.ativar ? "Ativamento Ordem de Produção - " : "Arquivando Ordem de Produção - ";
    e.comeco(e.operacao + " de Ordem de Produção.", condicao);
    MostrarAlerta(passo + "1/3" + NaoInterrompa, 0);
    const auto sentido = [&](const char* ativo, const char* historico) {
        return e.ativar ? qMakePair(QString(historico), QString(ativo))
                        : qMakePair(QString(ativo), QString(historico));
    };
    e.moverDetalhes(QString("select empresa,numero from ") + (e.ativar ? "prodhst" : "producao") + " where " +
                        condicao,
                    {sentido("matprima", "matphst"), sentido("processo", "prochst")}, true);
    const auto produtos = sentido("produtos", "prodthst");
    e.mover(produtos.first, produtos.second, condicao, passo + "2/3");
    const auto producao = sentido("producao", "prodhst");
    e.mover(producao.first, producao.second, condicao, passo + "3/3");
    e.fim(e.operacao + " de Produção.", condicao);
    e.sucesso(e.ativar ? "Ativamento de Produção Realizada com Sucesso !!!"
                       : "Arquivamento de Produção Realizada com Sucesso !!!");
}

// The appointments of the seven week-day tables share one history table; coming back, each goes
// to the table of its week day. A chosen company binds them as it binds every other table.
void MoverAgenda(Execucao& e)
{
    const QString c =
        "Data>=" + DataHoraInicio(e.p.inicio) + " and Data<=" + DataHoraFim(e.p.fim) + TermoEmpresa(e.p);
    e.comeco(e.operacao + " de Agendamento.", c);
    if (!e.ativar) {
        for (const char* dia : {"segunda", "terca", "quarta", "quinta", "sexta", "sabado", "domingo"}) {
            if (e.conexao.query(QString("select 1 from ") + dia + " limit 1").rows.empty())
                continue;
            e.mover(dia, "agnhst", c, QString("Arquivando Agenda - ") + dia);
        }
        e.fim("Arquivamento de Agendamento.", c);
        e.sucesso("Arquivamento de Agendamento Concluído com Sucesso!!!");
        return;
    }
    const char* dias[] = {"domingo", "segunda", "terca", "quarta", "quinta", "sexta", "sabado"};
    for (int d = 1; d <= 7; ++d)
        e.mover("agnhst", dias[d - 1], c + " and dayofweek(data)=" + QString::number(d),
                "Ativando Agenda - " + QString::number(d) + "/7");
    e.sucesso("Ativamento de Agendamento Concluído com Sucesso!!!");
}

void MoverTratamentos(Execucao& e, const QString& condicao)
{
    // Bringing treatments back has always been written under this name in the log's details.
    const QString nome = e.ativar ? "Artivamento" : "Arquivamento";
    const QString passo = e.ativar ? "Artivamento Tratamento - " : "Arquivando Tratamento - ";
    e.comeco(nome + " de Tratamento.", condicao);
    MostrarAlerta(passo + "1/2" + NaoInterrompa, 0);
    const QString historico = e.ativar ? "hst" : "";
    const auto sentido = [&](const char* ativo) {
        const QString a = ativo, h = a + "hst";
        return e.ativar ? qMakePair(h, a) : qMakePair(a, h);
    };
    e.moverDetalhes("select numero,tipo from radiog" + historico + " where " + condicao,
                    {sentido("radiogdt"), sentido("fotorad")}, false);
    const auto radiog = sentido("radiog");
    e.mover(radiog.first, radiog.second, condicao, passo + "2/2");
    e.fim(nome + " de Tratamento.", condicao);
    e.sucesso(e.ativar ? "Artivamento de Tratamento Concluído com Sucesso !!!"
                       : "Arquivamento de Tratamento Concluído com Sucesso!!!");
}

void MoverDanfe(Execucao& e, const QString& condicao)
{
    e.comeco("Arquivamento de Danfe.", condicao, true);
    ControlarProgresso({}, "andamento", {}, 0, 0);
    e.mover("danfe", "danfehst", condicao);
    MostrarProgresso("fechar", "fechar", 0, 0, 0);
    e.fim("Arquivamento de Danfe .", condicao);
    e.sucesso("Arquivamento de Danfe NFce + NFe realizado com Sucesso !!!");
}

} // namespace

ResultadoArquivamento ExecutarArquivamento(const PedidoArquivamento& p, Connection& conexao)
{
    const bool ativar = p.sentido == SentidoArquivo::Ativar;
    ResultadoArquivamento r;
    const QString condicao = CondicaoArquivamento(p);
    const bool agenda = p.pagina == "Dental" && p.marcados.contains("Agenda Concluída");
    if (condicao.isEmpty() && p.pagina != "Producao" && !agenda) {
        if (p.pagina == "Financeiro")
            r.recusa = QString("Defina primeiro o tipo de dados a ") +
                       (ativar ? "Trazer do" : "Enviar para o") +
                       " Histórico (Pagas, Recebidas, Comissão), Operação Abortada !!!";
        else if (p.pagina == "Caixa")
            r.recusa = ativar ? "Defina primeiro o tipo de dados para Trazer do Histórico de Caixa, Operação "
                                "Abortada !!!"
                              : "Defina primeiro o tipo de dados a Enviar para o Histórico de Caixa, "
                                "Operação Abortada !!!";
        else if (p.pagina == "Estoque")
            r.recusa = "Defina primeiro o tipo de dados (Venda, Compra, Pedido), Operação Abortada !!!";
        else if (p.pagina == "Dental")
            r.recusa =
                "Defina primeiro o tipo de dados a Arquivar (Agenda, Tratamento, Laudo ou Odontograma), "
                "Operação Abortada !!!";
        else if (p.pagina == "PgDanfe" && !ativar)
            r.recusa = "Defina primeiro o Danfe, Operação Abortada !!!";
        return r;
    }
    if (p.pagina == "PgDanfe" && ativar)
        return r; // the DANFE has no way back

    Execucao e(p, conexao, r);
    const auto executar = [&] {
        r.movidas.clear();
        r.sucessos.clear();
        if (p.pagina == "Financeiro" || p.pagina == "Caixa")
            MoverContasOuCaixa(e, condicao);
        else if (p.pagina == "Estoque")
            MoverMovimento(e, condicao);
        else if (p.pagina == "Producao")
            MoverProducao(e, condicao);
        else if (p.pagina == "Dental") {
            if (agenda)
                MoverAgenda(e);
            if (!condicao.isEmpty())
                MoverTratamentos(e, condicao);
        } else if (p.pagina == "PgDanfe")
            MoverDanfe(e, condicao);
    };
    const bool umaUnidade = TodasTransacionais(conexao, TabelasDaPagina(p.pagina));
    try {
        // The page's moves are one unit of work: a document never goes without its items, nor a
        // production order or a treatment without its details, and a move that fails leaves
        // every table of the page as it was. Tables without transactions cannot join one: they
        // are locked and moved pair by pair.
        if (umaUnidade)
            RunInTransaction(conexao, executar);
        else
            executar();
    } catch (const SqlError& erro) {
        r.erro = erro.message();
        // The unit undone took back every move it had made: none is told as done, nor the part
        // that had ended before the failure (the dental page's agenda). Without transactions the
        // pairs moved before the failure stay moved, and are told with their parts' successes.
        if (umaUnidade) {
            r.movidas.clear();
            r.sucessos.clear();
        }
        if (p.pagina == "Estoque" || p.pagina == "PgDanfe")
            MostrarProgresso("fechar", "fechar", 0, 0, 0);
        GravarLog(e.operacao, "Fim do " + e.operacao + " " + p.pagina + " " + condicao + e.duracao() + " " +
                                  r.movidas.join("; ") + " erro: " + r.erro);
    }
    MostrarAlerta({}, 0);
    if (r.recontar && r.erro.isEmpty()) {
        QElapsedTimer relogio;
        relogio.start();
        const ResultadoContagem contagem = ContagemCompleta(conexao, true);
        // As the recount window finishes a full count: each lost item it dropped is logged, the
        // reserved quantities and the documents' customers are set right, and the user is told
        // how many were dropped.
        if (contagem.executada) {
            for (const QString& fragmento : contagem.fragmentos)
                GravarLog("Fragmento", fragmento);
            RecalcularReservas();
            CorrigirIdCliente();
            AvisarRegistrosPerdidos(contagem.perdidos, DuracaoContagem(relogio.elapsed()));
        }
    }
    return r;
}
