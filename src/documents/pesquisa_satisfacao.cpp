/*
 * Creates questionnaire rows for the documents of a period and later takes their answers.
 * GerarPesquisa reads the model and its questions first, then, in a transaction, draws one number
 * and inserts a row for each pair of document and question. RecusaRespostaPesquisa judges an
 * answer without touching the database, and ConcluirPergunta stores it on a row that is still
 * open.
 */
#include "documents/pesquisa_satisfacao.h"

#include "core/documents/document_counters.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "documents/linhas_documento.h"
#include "platform/sql/connection.h"
#include "platform/sql/transaction.h"

ResultadoPesquisa GerarPesquisa(Connection& c, const GeracaoPesquisa& g)
{
    ResultadoPesquisa r;
    const auto modelo = LinhasDocumento(
        c, "select recno,tipo from pesquisaper where nomepesquisa=" + ColocarAspas(g.modelo) + " limit 1");
    // A missing model gives an empty question list, so it meets the same refusal as a model
    // without questions, and front() is not called on an empty result.
    const auto perguntas =
        modelo.empty()
            ? std::vector<LinhaDocumento>{}
            : LinhasDocumento(c, "select recno,pergunta from pesquisaperdet where id_pergunta=" +
                                     ColocarAspas(modelo.front().value("recno")) + " order by recno");
    if (perguntas.empty()) {
        r.recusa = NomeUsuario + " não existem perguntas associada ao modelo de " + "pesquisa escolhido !!!";
        return r;
    }
    const QString tipo = modelo.front().value("tipo");
    // Sales and customer orders share the table venda and are told apart by tipo. Each condition
    // ends in "and" because the date range is appended straight after it.
    const struct
    {
        bool marcado;
        const char* tabela;
        const char* condicao;
    } tipos[] = {{g.venda, "venda", " tipo=1 and "},
                 {g.pedido, "venda", " tipo=6 and "},
                 {g.os, "os", " tipo=0 and "}};
    RunInTransaction(c, [&] {
        // Resetting the count inside the lambda keeps it right should the body be run more than
        // once.
        r.linhas = 0;
        // Drawn once, ahead of the loops, so all rows of this run share the number. A period
        // without documents also gets here and ends with linhas at 0.
        ProximoNumeroDocumento(g.empresa, {}, "pesquisa", {}, r.numero);
        for (const auto& t : tipos) {
            if (!t.marcado)
                continue;
            const auto documentos = LinhasDocumento(
                c, QString("select recno,cliente,numero from ") + t.tabela + " where " + t.condicao +
                       "data>=" + DataSql(g.inicio) + " and data<=" + DataSql(g.fim) + " order by recno");
            for (const LinhaDocumento& d : documentos) {
                const auto cliente =
                    LinhasDocumento(c, "select recno,id_cliente from cliente where fantasia=" +
                                           ColocarAspas(d.value("cliente")) + " limit 1");
                // The customer's id_cliente is preferred, with recno standing in when it is zero
                // or not numeric: "0" with recno "57" gives "57". A document whose customer is not
                // found still gets its rows, with an empty id.
                QString idCliente;
                if (!cliente.empty())
                    idCliente = cliente.front().value("id_cliente").toInt() != 0
                                    ? cliente.front().value("id_cliente")
                                    : cliente.front().value("recno");
                // Three documents and four questions make twelve rows.
                for (const LinhaDocumento& p : perguntas) {
                    c.execute(
                        "insert into pesquisa (id_criador,id_venda,id_cliente,Numero,documento,nomepesquisa,"
                        "DataCriacao,tipo,pergunta) VALUES (" +
                        ColocarAspas(g.idCriador) + "," + ColocarAspas(d.value("recno")) + "," +
                        ColocarAspas(idCliente) + "," + ColocarAspas(r.numero) + "," +
                        ColocarAspas(d.value("numero")) + "," + ColocarAspas(g.modelo) + "," +
                        DataSql(g.hoje) + "," + ColocarAspas(tipo) + "," + ColocarAspas(p.value("pergunta")) +
                        ")");
                    ++r.linhas;
                }
            }
        }
    });
    return r;
}

QString RecusaRespostaPesquisa(const QString& tipo, const QString& resposta)
{
    const QString r = resposta.trimmed();
    // The match is case-sensitive after trimming: " S " passes, "s" does not.
    if (tipo == "sim ou não") {
        if (r != "S" && r != "N")
            return NomeUsuario + " resposta não pode ficar em branco !!!";
        return {};
    }
    if (r.isEmpty())
        return NomeUsuario + " resposta não pode ficar em branco !!!";
    // Text that is not a whole number converts to 0, so this one test refuses it together with
    // zero and negative grades.
    if (!(r.toInt() > 0))
        return NomeUsuario + " a nota tem que ser de 1 a 9 !!!";
    return {};
}

// The open test is part of the update itself, so checking and writing are one statement and its
// result tells whether this answer was taken. The answer is not validated here; the caller has to
// ask RecusaRespostaPesquisa beforehand.
bool ConcluirPergunta(Connection& c, const QString& recno, const QString& resposta, const QString& observacao,
                      const QString& idExecutor, const QString& hoje)
{
    // Only a question still open takes the answer: two workstations calling the same customer
    // both hold it open on screen, and the first answer is the one kept.
    return c.execute("update pesquisa set dataconclusao=" + DataSql(hoje) +
                     ",resposta=" + ColocarAspas(resposta) + ",observacao=" + ColocarAspas(observacao) +
                     ",id_executor=" + ColocarAspas(idExecutor) + " where recno=" + ColocarAspas(recno) +
                     " and (dataconclusao is null or dataconclusao='0000-00-00')") > 0;
}
