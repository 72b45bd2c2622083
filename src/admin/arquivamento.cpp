#include "admin/arquivamento.h"

#include "admin/motores_tabelas.h"
#include "core/db/activity_log.h"
#include "core/documents/contagem_estoque.h"
#include "core/services/progresso.h"
#include "core/text/conversoes.h"
#include "platform/sql/connection.h"
#include "platform/sql/transaction.h"

#include <QElapsedTimer>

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

struct Movimento
{
    QString origem;
    QString destino;
};

// The steps of the page, with the per-document details first where a page has them.
struct PlanoPagina
{
    QList<Movimento> principais;
    QString leituraDocumentos; // select of the documents whose details move one by one
    QList<Movimento> detalhes;
    bool producao = false; // details match the order's company or a null one
};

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

int MoverLinhas(Connection& conexao, const QString& origem, const QString& destino, const QString& condicao)
{
    const auto copiarEApagar = [&](quint64 esperadas) {
        const QString colunas = ColunasDaCopia(conexao, destino);
        const quint64 copiadas = conexao.execute("insert into " + destino + " select " + colunas + " from " +
                                                 origem + " where " + condicao);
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

    PlanoPagina plano;
    if (p.pagina == "Financeiro") {
        plano.principais = {{"recpag", "hstconta"}};
        r.sucesso = ativar ? "Ativamento de Contas Realizado com Sucesso !!!"
                           : "Arquivamento de Contas Realizado com Sucesso !!!";
    } else if (p.pagina == "Caixa") {
        plano.principais = {{"caixa", "caixahst"}};
        r.sucesso = ativar ? "Ativamento de Caixa Realizado com Sucesso !!!"
                           : "Arquivamento de Caixa Realizado com Sucesso !!!";
    } else if (p.pagina == "Estoque") {
        const bool os = p.todos || p.marcados.contains("Ordem de Serviço");
        bool documentos = p.todos;
        for (const QString& m : p.marcados)
            documentos = documentos || (m != "Ordem de Serviço" &&
                                        !TermosMarcados(TermosMovimento, {m}, p.sentido).isEmpty());
        if (os)
            plano.principais << Movimento{"os", "oshst"} << Movimento{"osdet", "osdethst"};
        if (documentos)
            plano.principais << Movimento{"venda", "movihst"} << Movimento{"vendadet", "dethst"};
        r.recontar = ativar || !plano.principais.isEmpty();
        r.sucesso = ativar ? "Ativamento de Movimento de Estoque Realizado com Sucesso !!!"
                           : "Arquivamento de Movimento de estoque realizado com Sucesso !!!";
    } else if (p.pagina == "Producao") {
        plano.leituraDocumentos = "select empresa,numero from producao where ";
        plano.detalhes = {{"matprima", "matphst"}, {"processo", "prochst"}};
        plano.principais = {{"produtos", "prodthst"}, {"producao", "prodhst"}};
        plano.producao = true;
        r.sucesso = ativar ? "Ativamento de Produção Realizada com Sucesso !!!"
                           : "Arquivamento de Produção Realizada com Sucesso !!!";
    } else if (p.pagina == "Dental") {
        plano.leituraDocumentos = "select numero,tipo from radiog where ";
        plano.detalhes = {{"radiogdt", "radiogdthst"}, {"fotorad", "fotoradhst"}};
        plano.principais = {{"radiog", "radioghst"}};
        r.sucesso = ativar ? "Artivamento de Tratamento Concluído com Sucesso !!!"
                           : "Arquivamento de Tratamento Concluído com Sucesso!!!";
    } else if (p.pagina == "PgDanfe") {
        plano.principais = {{"danfe", "danfehst"}};
        r.sucesso = "Arquivamento de Danfe NFce + NFe realizado com Sucesso !!!";
    }
    auto sentido = [ativar](Movimento m) { return ativar ? Movimento{m.destino, m.origem} : m; };

    const QString operacao = ativar ? "Ativamento" : "Arquivamento";
    GravarLog(operacao, "Começo do " + operacao + " " + p.pagina + " " + condicao);
    QElapsedTimer tempo;
    tempo.start();
    try {
        if (agenda) {
            // The appointments of the seven week-day tables share one history table; coming back,
            // each goes to the table of its week day.
            const QString c = "Data>=" + DataHoraInicio(p.inicio) + " and Data<=" + DataHoraFim(p.fim);
            const char* dias[] = {"domingo", "segunda", "terca", "quarta", "quinta", "sexta", "sabado"};
            for (int d = 0; d < 7; ++d) {
                const QString dia = QString::fromLatin1(dias[d]);
                const int n = ativar ? MoverLinhas(conexao, "agnhst", dia,
                                                   c + " and dayofweek(data)=" + QString::number(d + 1))
                                     : MoverLinhas(conexao, dia, "agnhst", c);
                r.movidas << (ativar ? "agnhst -> " + dia : dia + " -> agnhst") + ": " + QString::number(n);
            }
            if (condicao.isEmpty()) {
                plano = {};
                r.sucesso = ativar ? "Ativamento de Agendamento Concluído com Sucesso!!!"
                                   : "Arquivamento de Agendamento Concluído com Sucesso!!!";
            }
        }
        if (!plano.leituraDocumentos.isEmpty()) {
            QString leitura = plano.leituraDocumentos;
            if (ativar)
                leitura.replace(plano.producao ? "from producao" : "from radiog",
                                plano.producao ? "from prodhst" : "from radioghst");
            const ResultSet docs = conexao.query(leitura + condicao);
            for (const auto& doc : docs.rows) {
                const QString a = doc[0].value_or(QString());
                const QString b = doc[1].value_or(QString());
                const QString c = plano.producao
                                      ? "Numero=" + ColocarAspas(b) + " and (Empresa=" + ColocarAspas(a) +
                                            " or empresa is null)"
                                      : "Numero=" + ColocarAspas(a);
                for (const Movimento& m : plano.detalhes) {
                    const Movimento s = sentido(m);
                    MostrarAlerta(
                        (ativar ? "Ativando " : "Arquivando ") + s.origem + " ( Não Interrompa !!! )", 0);
                    r.movidas << s.origem + " -> " + s.destino + ": " +
                                     QString::number(MoverLinhas(conexao, s.origem, s.destino, c));
                }
            }
        }
        for (const Movimento& m : plano.principais) {
            const Movimento s = sentido(m);
            MostrarAlerta((ativar ? "Ativando " : "Enviando ") + s.origem + " para " + s.destino +
                              " ( Não Interrompa !!! )",
                          0);
            r.movidas << s.origem + " -> " + s.destino + ": " +
                             QString::number(MoverLinhas(conexao, s.origem, s.destino, condicao));
        }
    } catch (const SqlError& e) {
        r.erro = e.message();
    }
    MostrarAlerta({}, 0);
    if (r.recontar && r.erro.isEmpty())
        ContagemCompleta(conexao, true);
    r.segundos = tempo.elapsed() / 1000;
    GravarLog(operacao, "Fim do " + operacao + " " + p.pagina + " " + condicao +
                            " (Duração=" + QString::number(r.segundos) + ") " +
                            r.movidas.join("; ") + (r.erro.isEmpty() ? QString() : " erro: " + r.erro));
    return r;
}
