/*
 * Copies one posted document of a company into new documents for another company, with its items,
 * grid rows, serial numbers and costs. The caller first passes the request through
 * RecusaTransferencia, then draws its numbers with NumerosTransferencia, and last runs
 * TransferirMovimento, which does the writing. That function locks the origin header, checks its
 * items against the receiving company, and only then writes through TransferenciaEmCurso, which
 * holds the connection, the request and the locked header that the writing steps share.
 * TransferenciaDeEntrada picks between the two shapes of transfer throughout, so the checks, the
 * numbers and the writes agree on which company receives.
 */
#include "documents/transferencia_movimento.h"

#include "core/config/settings.h"
#include "core/db/activity_log.h"
#include "core/db/qv_db.h"
#include "core/documents/document_counters.h"
#include "core/documents/movement_writers.h"
#include "core/documents/stock_postings.h"
#include "core/text/conversoes.h"
#include "documents/linhas_documento.h"
#include "platform/sql/sql_error.h"
#include "platform/sql/transaction.h"

#include <optional>

namespace {

// Sets only the text and the control; `transferido` stays false, and the title and kind keep the
// defaults of the struct unless the caller overwrites them afterwards.
ResultadoTransferenciaMovimento RecusaComFoco(const QString& mensagem, const QString& foco = {})
{
    ResultadoTransferenciaMovimento r;
    r.mensagem = mensagem;
    r.foco = foco;
    return r;
}

// `tabela` is joined to the SQL as it stands, so it has to be a fixed table name, as the callers
// here pass; only `nome` is quoted. One row is enough to prove the name exists, hence the limit.
bool ExisteFantasia(Connection& conexao, const QString& tabela, const QString& nome)
{
    return !LinhasDocumento(conexao, "select recno from " + tabela + " where fantasia=" + ColocarAspas(nome) +
                                         " limit 1")
                .empty();
}

// The same product code has one `estoque` row per company, so the code alone does not identify it.
// An empty result means the company does not have the product.
QString RecnoProduto(Connection& conexao, const QString& codigo, const QString& empresa)
{
    const auto r = LinhasDocumento(conexao, "select recno from estoque where codigo=" + ColocarAspas(codigo) +
                                                " and empresa=" + ColocarAspas(empresa) + " limit 1");
    return r.empty() ? QString() : r[0].value("recno");
}

// The cell of the receiving product's grid that matches a cell of the origin's: the same first
// description, and the same second one or none.
struct CelulaGrade
{
    QString destino; // recno of the matching `grade` row; empty when there is none
    // Row ids in `gradedesc1` and `gradedesc2`, taken from the origin's cell. They stay filled
    // when `destino` is empty, so that a refusal can still name the cell that was not found.
    QString desc1, desc2;
};

// Cell ids belong to one company's product, so an origin id cannot be reused in the other company;
// the two descriptions are what both sides have in common.
CelulaGrade CelulaCorrespondente(Connection& conexao, const QString& idGradeOrigem,
                                 const QString& recnoProdutoDestino)
{
    CelulaGrade c;
    const auto origem = LinhasDocumento(
        conexao, "select id_gradedesc1,id_gradedesc2 from grade where recno=" + ColocarAspas(idGradeOrigem));
    // With no origin cell there is nothing to match: all three fields return empty, and the caller
    // sees the same empty `destino` as for a cell the receiving product lacks.
    if (origem.empty())
        return c;
    c.desc1 = origem[0].value("id_gradedesc1");
    c.desc2 = origem[0].value("id_gradedesc2");
    // A row with the same second description and a row with none are equally good here; the lowest
    // recno decides. For descriptions 3 and 8, if row 40 holds (3, null) and row 55 holds (3, 8),
    // row 40 is returned.
    const auto destino = LinhasDocumento(
        conexao, "select recno from grade where id_estoque=" + ColocarAspas(recnoProdutoDestino) +
                     " and id_gradedesc1=" + ColocarAspas(c.desc1) + " and (id_gradedesc2=" +
                     ColocarAspas(c.desc2) + " or id_gradedesc2 is null) order by recno limit 1");
    if (!destino.empty())
        c.destino = destino[0].value("recno");
    return c;
}

QString DescricaoGrade(Connection& conexao, const QString& tabela, const QString& recno)
{
    // The description column is named after its table.
    const auto r = LinhasDocumento(conexao, "select " + tabela + " from " + tabela +
                                                " where recno=" + ColocarAspas(recno));
    return r.empty() ? QString() : r[0].value(tabela);
}

// A setting that is missing or only spaces gives `padrao`, so the message never shows an untitled
// description. Otherwise the text is returned untrimmed.
QString TituloGrade(const QString& coluna, const QString& padrao)
{
    const QString t = Settings().text(coluna);
    return t.trimmed().isEmpty() ? padrao : t;
}

// Lives only inside one TransferirMovimento call. `cab` must be loaded before any method runs, and
// `quando` and `colunasVenda` before the first Cabecalho, because the methods read them without
// checking.
struct TransferenciaEmCurso
{
    Connection& conexao;
    // Held by reference: the request must outlive this object and already carry its numbers.
    const PedidoTransferencia& p;
    // The origin header as read under the lock, not as the user's screen last showed it.
    LinhaDocumento cab;
    QString recebedora;
    QString quando; // the server's date and time, "dd/mm/yyyy hh:mm:ss"
    // Read once and used for each header inserted, which is two for entry types.
    QStringList colunasVenda;

    // The grid rows of an origin item, copied to a new item.
    void Grades(const LinhaDocumento& item, const QString& recnoNovo, const QString& empresa,
                const QString& numero, const QString& tipo, bool mesmaCelula)
    {
        // `mesmaCelula` is true for the exit written in the origin's own company, where the cell
        // ids remain valid and the product lookup can be skipped. Otherwise the product is found
        // once for the item and each cell is translated to the receiving company's.
        const QString produto =
            mesmaCelula ? QString() : RecnoProduto(conexao, item.value("codigo"), empresa);
        for (const auto& g :
             LinhasDocumento(conexao, "select * from grademovimento where id_vendadet=" +
                                          ColocarAspas(item.value("recno")) + " order by recno")) {
            // `destino` is used without a test because TransferirMovimento has already refused the
            // transfer if any cell of any item had no match in this same company.
            const QString celula = mesmaCelula
                                       ? g.value("id_grade")
                                       : CelulaCorrespondente(conexao, g.value("id_grade"), produto).destino;
            conexao.execute(
                "insert into grademovimento (empresa,numero,maquina,codigo,id_vendadet,id_grade,tipo,qtde) "
                "values (" +
                ColocarAspas(empresa) + "," + ColocarAspas(numero) + "," + ColocarAspas(p.maquina) + "," +
                ColocarAspas(g.value("codigo")) + "," + ColocarAspas(recnoNovo) + "," + ColocarAspas(celula) +
                "," + ColocarAspas(tipo) + "," + ColocarAspas(ValorSql(ValorLinha(g, "qtde"))) + ")");
        }
    }

    // One item copied with its stock effect; empty when the writer refused it.
    QString Item(const LinhaDocumento& i, const QString& empresa, const QString& numero, const QString& tipo)
    {
        ItemMovimento m;
        m.Empresa = empresa;
        m.Numero = numero;
        m.Maquina = p.maquina;
        m.Codigo = i.value("codigo");
        m.Tipo = tipo;
        m.Descricao = i.value("descricao");
        m.CodigoFornecedor = i.value("codigofornecedor");
        m.Detalhada = i.value("detalhada");
        m.SitTrib = i.value("sittrib");
        m.Unidade = i.value("unidade");
        // Amounts are read as numbers and turned back into text, since the fields of ItemMovimento
        // they fill take text.
        const auto numeroTela = [&](const char* campo) { return TextoGeral(ValorLinha(i, campo)); };
        m.PrecoVenda = numeroTela("precovenda");
        m.Total = numeroTela("total");
        m.Icms = numeroTela("icms");
        m.Qtde = numeroTela("qtde");
        m.Desconto = numeroTela("desconto");
        m.VlDesconto = numeroTela("vldesconto");
        m.IcmsSubstituicao = numeroTela("icmssubstituicao");
        m.mva = numeroTela("mva");
        // An empty related quantity stays empty instead of passing through the number conversion,
        // which keeps "none given" apart from a quantity.
        m.qtderelacionada = i.value("qtderelacionada").isEmpty() ? QString() : numeroTela("qtderelacionada");
        // The text returned is the id of the new item: Grades stores it as `id_vendadet`, so the
        // item has to be written before its grid rows.
        return GravarItemMovimento("vendadet", "S", m);
    }

    // Runs only for exit types. Each serial number that left with the origin document is
    // registered for the receiving company in both `seriecp` and `serie`, under the new entry's
    // number.
    void Series(const LinhaDocumento& i, const QString& numero)
    {
        const auto serie = [&](const QString& tabela, const QString& codigoBarra) {
            conexao.execute(
                "insert into " + tabela + " (empresa,maquina,codigobarra,codigo,numero) values (" +
                ColocarAspas(recebedora) + "," + ColocarAspas(p.maquina) + "," + ColocarAspas(codigoBarra) +
                "," + ColocarAspas(i.value("codigo")) + "," + ColocarAspas(numero) + ")");
        };
        for (const auto& s : LinhasDocumento(
                 conexao,
                 "select codigobarra from serievn where empresa=" + ColocarAspas(i.value("empresa")) +
                     " and numero=" + ColocarAspas(i.value("numero")) +
                     " and codigo=" + ColocarAspas(i.value("codigo")) + " order by recno")) {
            serie("seriecp", s.value("codigobarra"));
            serie("serie", s.value("codigobarra"));
        }
        // An item's supplier code may itself be a serial number. It counts as one only when the
        // origin company has it in `seriecp`; an ordinary supplier code finds no row there and is
        // not copied.
        const QString fornecedor = i.value("codigofornecedor");
        if (!fornecedor.trimmed().isEmpty() &&
            !LinhasDocumento(conexao,
                             "select recno from seriecp where codigobarra=" + ColocarAspas(fornecedor) +
                                 " and empresa=" + ColocarAspas(cab.value("empresa")) + " limit 1")
                 .empty()) {
            serie("serie", fornecedor);
            serie("seriecp", fornecedor);
        }
    }

    // The destination's product takes the origin's cost; its average cost the origin's, or the
    // mean of the origin's cost price and its own when the origin has none, or the origin's cost
    // price when neither has one (a mean with nothing would halve it).
    void Custos(const LinhaDocumento& i)
    {
        const auto origem =
            LinhasDocumento(conexao, "select precocusto,customedio from estoque where codigo=" +
                                         ColocarAspas(i.value("codigo")) +
                                         " and empresa=" + ColocarAspas(cab.value("empresa")) + " limit 1");
        const double custo = origem.empty() ? 0 : ValorLinha(origem[0], "precocusto");
        const double medio = origem.empty() ? 0 : ValorLinha(origem[0], "customedio");
        const auto destino = LinhasDocumento(
            conexao, "select recno,customedio from estoque where codigo=" + ColocarAspas(i.value("codigo")) +
                         " and empresa=" + ColocarAspas(recebedora) + " limit 1");
        if (!destino.empty()) {
            const double medioDestino = ValorLinha(destino[0], "customedio");
            // With an origin cost of 10 and average of 11, the result is 11. With no origin
            // average and a destination average of 14, it is (10 + 14) / 2 = 12. With neither
            // average, it is 10.
            const double novoMedio = medio > 0          ? medio
                                     : medioDestino > 0 ? (custo + medioDestino) / 2
                                                        : custo;
            conexao.execute(
                "update estoque set validade=curdate(),precocusto=" + ColocarAspas(ValorSql(custo)) +
                ",customedio=" + ColocarAspas(ValorSql(novoMedio)) +
                " where recno=" + ColocarAspas(destino[0].value("recno")));
        }
        AtualizarCustoKit(recebedora, i.value("codigo"), TextoGeral(custo));
    }

    // `cliente` takes the supplier's name when the header is the entry of an entry type. `comNf`
    // is true only for the single entry of exit types, which keeps the origin's `nf`.
    QString Cabecalho(const QString& tipo, const QString& numero, const QString& empresa,
                      const QString& cliente, bool comNf)
    {
        LinhaDocumento v;
        // The first ten characters keep the date and drop any time: "2024-03-15 10:20:00" becomes
        // "2024-03-15".
        v.insert("data", cab.value("data").left(10));
        v.insert("tipo", tipo);
        v.insert("numero", numero);
        v.insert("empresa", empresa);
        v.insert("operador", p.operador);
        v.insert("cliente", cliente);
        v.insert("vendedor", cab.value("vendedor"));
        if (comNf)
            v.insert("nf", cab.value("nf"));
        // `placa` is the link between documents: the new header holds the origin's number, and
        // TransferirMovimento writes the new number into the origin's `placa`. Because of this, a
        // document created by a transfer is itself refused as already linked while its origin's
        // number exists.
        v.insert("placa", cab.value("numero"));
        v.insert("natureza", p.natureza);
        for (const char* c : {"total", "descontototal", "acrescimototal"})
            v.insert(c, ValorSql(ValorLinha(cab, c)));
        v.insert("observacao",
                 "Transferido de [" + cab.value("empresa") + " " + cab.value("numero") + "] em " + quando);
        v.insert("maquina", p.maquina);
        return InserirLinha(conexao, "venda", colunasVenda, v);
    }
};

} // namespace

bool TransferenciaDeEntrada(const QString& tipoNome)
{
    // The comparison is exact, accents and case included. Any other name, an empty one too, is
    // handled as an exit type.
    return tipoNome == "Compra" || tipoNome == "Entrada Interna" || tipoNome == "Transferência Entrada";
}

QString EmpresaRecebedora(const PedidoTransferencia& p)
{
    return TransferenciaDeEntrada(p.tipoNome) ? p.empresaEntrada : p.empresaDestino;
}

ParesTransferencia LerParesTransferencia()
{
    ParesTransferencia pares;
    std::vector<LinhaDocumento> linhas;
    try {
        linhas = LinhasDocumento(
            QvDbGlobal().Rede, "select TrEmpOri1,TrEmpOri2,TrEmpOri3,TrEmpOri4,TrEmpDes1,TrEmpDes2,TrEmpDes3,"
                               "TrEmpDes4,TrNat1,TrNat2,TrNat3,TrNat4 from configgeral limit 0,1");
    } catch (const SqlError&) {
        // Only SQL errors end here; the four pairs are returned empty, and an empty pair never
        // supplies a CFOP.
        return pares; // no settings row to read: every CFOP is typed
    }
    if (linhas.empty())
        return pares;
    // The array counts from 0 and the columns from 1: `pares[0]` takes `trempori1`, `trempdes1`
    // and `trnat1`, and `pares[3]` those ending in 4.
    for (int n = 0; n < 4; ++n) {
        const QString i = QString::number(n + 1);
        pares[n] = {linhas[0].value("trempori" + i), linhas[0].value("trempdes" + i),
                    linhas[0].value("trnat" + i)};
    }
    return pares;
}

QString NaturezaTransferencia(const ParesTransferencia& pares, const QString& origem, const QString& destino)
{
    // A pair with the right companies but a blank CFOP does not end the search. If pairs 1 and 3
    // both go from A to B and only pair 3 has a CFOP, pair 3's is returned.
    for (const ParTransferencia& par : pares)
        if (MaiusculasSql(par.origem) == MaiusculasSql(origem) &&
            MaiusculasSql(par.destino) == MaiusculasSql(destino) && !par.natureza.trimmed().isEmpty())
            return par.natureza;
    return {};
}

// The receiving company must already be chosen, since its own counter supplies the "EI" number.
// For entry types `empresa` supplies the "SI" number; for exit types it is not used.
void NumerosTransferencia(PedidoTransferencia& p, const QString& empresa)
{
    QString numero;
    if (TransferenciaDeEntrada(p.tipoNome)) {
        p.numero = ProximoNumeroDocumento(empresa, "SI", "venda", {}, numero);
        p.numeroEntrada = ProximoNumeroDocumento(p.empresaEntrada, "EI", "venda", {}, numero);
    } else {
        p.numero = ProximoNumeroDocumento(p.empresaDestino, "EI", "venda", {}, numero);
        // Clears what an earlier draw may have left, so a request reused for an exit type carries
        // no entry number.
        p.numeroEntrada.clear();
    }
}

// The checks stop at the first failure, and each one names the control to correct. The customer is
// required for both kinds of transfer, the supplier only for entry types.
ResultadoTransferenciaMovimento RecusaTransferencia(const PedidoTransferencia& p)
{
    Connection& conexao = QvDbGlobal().Rede;
    const bool entrada = TransferenciaDeEntrada(p.tipoNome);
    if (p.cliente.trimmed().isEmpty())
        return RecusaComFoco(p.operador + " cliente destino não pode ficar em branco.", "EdClienteSaida");
    if (!ExisteFantasia(conexao, "cliente", p.cliente))
        return RecusaComFoco(p.operador + " cliente destino não encontrado.", "EdClienteSaida");
    if (entrada) {
        if (p.fornecedor.trimmed().isEmpty())
            return RecusaComFoco(p.operador + " Fornecedor destino não pode ficar em branco.",
                                 "EdFornecedorEntrada");
        if (!ExisteFantasia(conexao, "fornec", p.fornecedor))
            return RecusaComFoco(p.operador + " Fornecedor destino não encontrado.", "EdFornecedorEntrada");
    }
    const auto cab =
        LinhasDocumento(conexao, "select empresa from venda where recno=" + ColocarAspas(p.recno));
    // If the header has gone, the origin is empty and the same-company check below passes;
    // TransferirMovimento then reports the missing document under its lock.
    const QString origem = cab.empty() ? QString() : cab[0].value("empresa");
    const QString campo = entrada ? "CbEmpresaEntrada" : "CbEmpresaTransfere";
    const QString recebedora = EmpresaRecebedora(p);
    // An empty destination would write documents of no company.
    if (recebedora.trimmed().isEmpty())
        return RecusaComFoco(entrada ? p.operador + " a Empresa Entrada não pode ficar Branco."
                                     : p.operador + " a Empresa destino não pode ficar Branco.",
                             campo);
    // Both names are compared in upper case, so "Loja" and "LOJA" count as the same company.
    if (MaiusculasSql(recebedora) == MaiusculasSql(origem))
        return RecusaComFoco(p.operador + " a Empresa destino não pode ser " + "igual a Empresa Origem.",
                             campo);
    // Passing is shown by the empty `mensagem`, not by `transferido`, which is false here too.
    return {};
}

ResultadoTransferenciaMovimento TransferirMovimento(const PedidoTransferencia& p)
{
    Connection& conexao = QvDbGlobal().Rede;
    const bool entrada = TransferenciaDeEntrada(p.tipoNome);
    // A number that could not be drawn arrives blank. This is tested before the transaction opens,
    // because documents and links written without a number could not be found again.
    if (p.numero.trimmed().isEmpty() || (entrada && p.numeroEntrada.trimmed().isEmpty()))
        return RecusaComFoco(
            "Não foi possível obter o número do novo documento, transferência não executada.");
    TransferenciaEmCurso t{conexao, p, {}, EmpresaRecebedora(p), {}, {}};
    ResultadoTransferenciaMovimento r;
    // Declared outside the block, and filled with a copy, because the item list is gone by the
    // time the refusal text is built.
    std::optional<LinhaDocumento> itemRecusado;
    {
        // The block bounds the unit of work: every return or break before the commit at its end
        // leaves the data unchanged.
        Transaction unidade(conexao);
        // The header is locked first: a second workstation transferring it waits, then finds it
        // already linked.
        const auto cabs = LinhasDocumento(
            conexao, "select * from venda where recno=" + ColocarAspas(p.recno) + " for update");
        if (cabs.empty())
            return RecusaComFoco("O movimento não existe mais, transferência não executada.");
        t.cab = cabs[0];
        const QString empresa = t.cab.value("empresa");
        const QString placa = t.cab.value("placa");
        // A filled `placa` blocks the transfer only if some document has that number. One that
        // matches no document is not a link, and is overwritten further down.
        if (!placa.trimmed().isEmpty() && !LinhasDocumento(conexao, "select recno from venda where numero=" +
                                                                        ColocarAspas(placa) + " limit 1")
                                               .empty())
            return RecusaComFoco(p.operador +
                                 ", este movimento já esta vinculado a outro movimento = " + placa + " !!!");
        // Items are locked too, and read in recno order so the copies keep the origin's sequence.
        // Type "R" rows stay behind, as do rows whose `tipo` is null, since a comparison with null
        // is not true in SQL.
        const auto itens = LinhasDocumento(
            conexao, "select * from vendadet where numero=" + ColocarAspas(t.cab.value("numero")) +
                         " and empresa=" + ColocarAspas(empresa) + " and tipo<>" + ColocarAspas("R") +
                         " order by recno for update");

        // Every product must exist in the company that receives it, with the grid cells it moves.
        for (const auto& i : itens) {
            const QString produto = RecnoProduto(conexao, i.value("codigo"), t.recebedora);
            if (produto.isEmpty()) {
                ResultadoTransferenciaMovimento f = RecusaComFoco(
                    "O Produto de Código=" + i.value("codigo") + " não existe para a Empresa " + t.recebedora,
                    "EdClienteSaida");
                f.titulo = "Atenção !!!";
                f.tipo = "OK";
                return f;
            }
            for (const auto& g :
                 LinhasDocumento(conexao, "select id_grade from grademovimento where id_vendadet=" +
                                              ColocarAspas(i.value("recno")))) {
                // The same lookup Grades makes later, here only to learn whether it will succeed.
                // `desc1` and `desc2` serve the message below.
                const CelulaGrade c = CelulaCorrespondente(conexao, g.value("id_grade"), produto);
                if (!c.destino.isEmpty())
                    continue;
                ResultadoTransferenciaMovimento f = RecusaComFoco(
                    p.operador + ", não foi encontrado a grade referente a " + " empresa destino [" +
                    t.recebedora + "]" + " produto [" + i.value("codigo") + "]" + " " +
                    TituloGrade("TiTuloGrade1", "Descrição 1 - configure") + " [" +
                    DescricaoGrade(conexao, "gradedesc1", c.desc1) + "]" + " " +
                    TituloGrade("TiTuloGrade2", "Descrição 2 - configure") + " [" +
                    DescricaoGrade(conexao, "gradedesc2", c.desc2) + "]" +
                    " não será possível continuar com a transferência até ser resolvido esse problema !!!!");
                f.fechar = true;
                f.tipo = "OK";
                return f;
            }
        }

        // Taken once, so the notes in the new headers and in the origin carry the same moment, by
        // the server's clock and not the workstation's.
        t.quando =
            conexao.query("select date_format(now(),'%d/%m/%Y %H:%i:%s')").rows[0][0].value_or(QString());
        t.colunasVenda = ColunasTabela(conexao, "venda");
        if (entrada) {
            // Type "5" is the exit in the origin's company, made out to the customer; type "4" is
            // the entry in the receiving company, made out to the supplier.
            t.Cabecalho("5", p.numero, empresa, p.cliente, false);
            t.Cabecalho("4", p.numeroEntrada, p.empresaEntrada, p.fornecedor, false);
        } else {
            t.Cabecalho("4", p.numero, p.empresaDestino, p.cliente, true);
        }
        const QString nota = "Transferido Para [" + t.recebedora + " " + p.numero + "] em " + t.quando;
        const QString antiga = t.cab.value("observacao");
        // For entry types the origin's `placa` gets the exit's number, not the entry's. An
        // existing observation is kept and the note goes on a new line beneath it.
        conexao.execute("update venda set placa=" + ColocarAspas(p.numero) +
                        ",observacao=" + ColocarAspas(antiga.isEmpty() ? nota : antiga + "\r\n" + nota) +
                        " where recno=" + ColocarAspas(p.recno));

        for (const auto& i : itens) {
            if (entrada) {
                // Each item is written twice for entry types: first into the receiving company,
                // then out of the origin's. If the second write is refused, the first is undone
                // with the rest of the unit.
                const QString novaEntrada = t.Item(i, p.empresaEntrada, p.numeroEntrada, "4");
                if (novaEntrada.isEmpty()) {
                    itemRecusado = i;
                    break;
                }
                t.Grades(i, novaEntrada, p.empresaEntrada, p.numeroEntrada, "4", false);
                const QString novaSaida = t.Item(i, empresa, p.numero, "5");
                if (novaSaida.isEmpty()) {
                    itemRecusado = i;
                    break;
                }
                // The exit stays in the company the cells came from, so their ids are copied
                // unchanged.
                t.Grades(i, novaSaida, empresa, p.numero, "5", true);
            } else {
                const QString novo = t.Item(i, p.empresaDestino, p.numero, "4");
                if (novo.isEmpty()) {
                    itemRecusado = i;
                    break;
                }
                t.Grades(i, novo, p.empresaDestino, p.numero, "4", false);
                // Serial numbers and costs follow the goods only on this branch; entry types copy
                // items and grid rows alone.
                t.Series(i, p.numero);
                t.Custos(i);
            }
        }
        if (!itemRecusado)
            unidade.commit();
    }
    if (itemRecusado) {
        // An item the writer refused (its own message said why) stops the whole transfer.
        const QString texto = "não foi possível transferir código=" + itemRecusado->value("codigo") +
                              " cód forn=" + itemRecusado->value("codigofornecedor") + " Número=" + p.numero +
                              ", transferência não executada.";
        // Logged after the block has closed, so the entry is not written inside the unit that was
        // just abandoned.
        GravarLog("Transferencia", texto);
        return RecusaComFoco(texto);
    }
    // Reached only after the commit. For entry types the number returned and shown is the exit's;
    // the entry's stays in the request's `numeroEntrada`.
    r.transferido = true;
    r.numero = p.numero;
    r.mensagem =
        entrada ? "Transferência Efetivada com Sucesso Saída Interna Gerada com Número (" + p.numero + ")"
                : "Transferência Efetivada com Sucesso entrada interna gerada com número (" + p.numero + ")";
    return r;
}
