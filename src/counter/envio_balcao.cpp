/*
 * Moves a counter sale from this machine's local tables to the shared network tables, where it
 * waits as a pre-sale, and clears the counter for the next one. The sending first reads the
 * pre-sale row and the items through the local connection and settles every question and check,
 * then writes header, items and linked records in one transaction on the network connection. The
 * two connections are separate, so the local items are deleted only after the network transaction
 * has ended well. The number used is then left in a program-wide string. The other functions total
 * the counter, read back a stored payment layout, draw a number and choose the note's layout by
 * paper name.
 */
#include "counter/envio_balcao.h"

#include "checkout/consultas_caixa.h"
#include "core/db/query_routines.h"
#include "core/documents/document_counters.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "platform/sql/connection.h"
#include "platform/sql/transaction.h"
#include "schema/table_registry.h"

#include <QDate>

#include <algorithm>

namespace {
// Makes a quoted SQL amount from text typed with either decimal mark: the comma becomes a dot
// before the conversion, so "12,50" is read as 12.50. A missing value is converted as empty text.
QString ValorEnvio(const std::optional<QString>& v)
{
    return ColocarAspas(ValorSql(TextoParaValor(v.value_or(QString()).replace('.', ','))));
}

// The result goes into the SQL without quotes, so the text is first turned into an integer and
// written back as digits; the raw text never reaches the statement.
QString InteiroEnvio(const QString& texto)
{
    return QString::number(TextoParaInteiro(texto));
}

// Gives a complete SQL literal, quotes included, because the null must stand unquoted:
// "05/03/2024" gives '2024-03-05', while a blank or an impossible date such as "31/02/2024" gives
// null.
QString DataEnvio(const QString& texto)
{
    const QDate d = QDate::fromString(texto.trimmed(), "dd/MM/yyyy");
    return d.isValid() ? ColocarAspas(d.toString("yyyy-MM-dd")) : QStringLiteral("null");
}

// Shows the refusal and builds the result that goes with it, so a check can end the sending in a
// single return. The number stays empty, which is how the caller recognises a refusal; `controle`
// stays empty too when there is no field to go back to.
ResultadoEnvio RecusaEnvio(const QString& texto, const QString& controle = {},
                           const QString& titulo = "Atenção")
{
    MostrarMensagem(ComUsuario(texto), titulo, "OK", {.cor = Vermelho});
    return {{}, controle};
}

// Ends the sending's unit of work, with nothing of it kept, when its envelope was taken meanwhile.
struct EnvelopeUsado
{
};

// The columns of the pre-sale header that come from the pre-sale row.
struct RegistroPreVenda
{
    // The amounts are kept as text and start at "0", so a counter without a pre-sale row still
    // sends valid zeros.
    QString desconto = "0";
    std::array<QString, 4> pagamentos{"0", "0", "0", "0"};
    QString observacoes;
};

RegistroPreVenda LerRegistroPreVenda()
{
    RegistroPreVenda r;
    // The fields are taken by position below: 0 is the discount, 1 to 4 the payments and 5 the
    // observation. A change to the select must move the indexes with it.
    const QStringList linha =
        LinhaCaixa("select ifnull(DESCONTO,0),ifnull(PAGAMENTO1,0),ifnull(PAGAMENTO2,0),ifnull(PAGAMENTO3,0),"
                   "ifnull(PAGAMENTO4,0),ifnull(observacoes,'') from " +
                       TabelaRegistroCaixa() + " limit 0,1",
                   ConexaoCaixaLocal());
    if (linha.isEmpty())
        return r;
    r.desconto = linha.at(0);
    for (int i = 0; i < 4; ++i)
        r.pagamentos[i] = linha.at(i + 1);
    // The observation also serves as the envelope number. Trimmed, one made only of blanks counts
    // as no envelope, and the lookup and the update both use the same text.
    r.observacoes = linha.at(5).trimmed();
    return r;
}

// The columns of an `ittrans` row, and the values of one counter item in that order.
constexpr const char* ColunasTransitoItem =
    "insert into ittrans (numero,QtdeRelacionada,codigo,codigofornecedor,sittrib,unidade,descricao,detalhada,"
    "empresa,maquina,empresabaixa,FormaPagamento,classificacaofiscal,tipo,vendedor,tipoproduto,tipopreco,"
    "precovenda,vldesconto,vlacrescimo,icms,basereducao,qtde,total,desconto,acrescimo,comissao,lote,"
    "vlcomissao) "
    "values ";

// Builds one parenthesised row for `ColunasTransitoItem`. The indexes into `l` are positions in
// `ColunasItemEnvio`, whose order differs from the target's: `detalhada`, for instance, is read at
// 25 but written right after the description.
QString ValoresItemTransito(const QString& numero, const QString& empresa,
                            const std::vector<std::optional<QString>>& l)
{
    auto t = [&](int i) { return ColocarAspas(l[i].value_or(QString())); };
    auto v = [&](int i) { return ColocarAspas(ValorSql(l[i].value_or("0").toDouble())); };
    // An item with no company of its own takes the company of the pre-sale.
    const QString empresaItem =
        l[6].value_or(QString()).trimmed().isEmpty() ? empresa : l[6].value_or(QString());
    // The source's `imprimiu` and `tipo` share one target column, and a filled `imprimiu` wins. An
    // item with `imprimiu` "E", which SomarBalcao leaves out of its sums, is still sent and
    // carries that "E" as its type.
    const QString tipo =
        l[10].value_or(QString()).trimmed().isEmpty() ? l[11].value_or(QString()) : l[10].value_or(QString());
    return "(" + ColocarAspas(numero) + "," + v(0) + "," + t(1) + "," + t(2) + "," + t(3) + "," + t(4) + "," +
           t(5) + "," + t(25) + "," + ColocarAspas(empresaItem) + "," + ColocarAspas(CodigoMaquina) + "," +
           t(7) + "," + t(8) + "," + t(9) + "," + ColocarAspas(tipo) + "," + t(12) + "," + t(13) + "," +
           t(14) + "," + v(15) + "," + v(16) + "," + v(17) + "," + v(18) + "," + v(19) + "," + v(20) + "," +
           v(21) + "," + v(22) + "," + v(23) + "," + v(24) + "," + t(26) + "," + v(27) + ")";
}

// The items go to the server a block of rows per statement: the same rows, far fewer round trips.
constexpr std::size_t ItensPorInsercao = 200;

// `ValoresItemTransito` reads these columns by position, 0 to 27. A column inserted in the middle
// shifts every index after it; a new one is best added at the end.
constexpr const char* ColunasItemEnvio =
    "qtdeRelacionada,codigo,codigofornecedor,sittrib,unidade,descricao,empresa,empresaBaixa,FormaPagamento,"
    "classificacaofiscal,imprimiu,tipo,vendedor,tipoproduto,tipopreco,precovenda,vldesconto,vlacrescimo,icms,"
    "reducaobase,qtde,total,desconto,acrescimo,comissao,detalhada,lote,vlcomissao";
} // namespace

TotaisBalcao SomarBalcao()
{
    Connection* local = ConexaoCaixaLocal();
    // The ifnull around `imprimiu` matters: a null compared with 'E' gives null in SQL, and the
    // item would drop out of the sums. The ifnull around each sum gives 0 for an empty counter.
    const QStringList soma =
        LinhaCaixa("select ifnull(sum(qtde),0),ifnull(sum(total),0),ifnull(sum(vldesconto),0) "
                   "from " +
                       TabelaItensCaixa() + " where tipo<>'D' and ifnull(imprimiu,'')<>'E'",
                   local);
    TotaisBalcao t;
    if (!soma.isEmpty()) {
        t.qtde = soma.at(0).toDouble();
        t.bruto = soma.at(1).toDouble();
        t.descontoItens = soma.at(2).toDouble();
    }
    // Returned items are summed apart and kept as a separate amount; `liquido()` and `previa()` do
    // the subtraction.
    t.devolucao =
        ValorCaixa("select ifnull(sum(total),0) from " + TabelaItensCaixa() + " where tipo='D'", local)
            .toDouble();
    return t;
}

// Hands out a reference to one static string, so callers both read and set the number through it.
// It is empty until something assigns it.
QString& NumeroVendaBalcao()
{
    static QString numero;
    return numero;
}

// Overwrites only the payment fields of `p`; customer, company, totals and the captured number
// remain as the caller set them. Without a pre-sale row `p` is left untouched. The dates are
// formatted as dd/mm/yyyy, the form that the date check and `DataEnvio` parse, with a null date as
// empty text.
void LerLayoutDoRegistro(PreVendaBalcao& p)
{
    const QStringList r = LinhaCaixa(
        "select "
        "ifnull(forma2,''),ifnull(forma3,''),ifnull(forma4,''),ifnull(date_format(DATA2,'%d/%m/%Y'),''),"
        "ifnull(date_format(DATA3,'%d/%m/%Y'),''),ifnull(date_format(DATA4,'%d/%m/"
        "%Y'),''),ifnull(Q2,1),ifnull(Q3,1),"
        "ifnull(Q4,1),ifnull(banco,''),ifnull(agencia,''),ifnull(NUMEROCHEQUE,0),ifnull(numerocartao,''),"
        "ifnull(obs,''),ifnull(P1,0),ifnull(P2,0),ifnull(P3,0),ifnull(P4,0),ifnull(P5,0),ifnull(P6,0),"
        "ifnull(P7,0),ifnull(P8,0),ifnull(P9,0),ifnull(P10,0) from " +
            TabelaRegistroCaixa() + " limit 0,1",
        ConexaoCaixaLocal());
    if (r.isEmpty())
        return;
    // The columns come in groups of three: for i = 0, positions 0, 3 and 6 give the form, date and
    // quantity of form 2, and i = 2 gives those of form 4.
    for (int i = 0; i < 3; ++i) {
        p.formas[i] = r.at(i);
        p.datas[i] = r.at(3 + i);
        p.quantidades[i] = r.at(6 + i);
    }
    p.banco = r.at(9);
    p.agencia = r.at(10);
    p.cheque = r.at(11);
    p.cartao = r.at(12);
    // Position 13 is the row's `obs`, a different column from `observacoes`, which holds the
    // envelope number.
    p.formaPagamento = r.at(13);
    for (int i = 0; i < 10; ++i)
        p.dias[i] = r.at(14 + i);
}

QString NumeroPreVendaBalcao(const QString& empresa)
{
    // Each turn draws again from the document counter until the number is not found in `os`. If
    // the counter gives none, the empty result ends the loop and leaves the choice of number to
    // the caller.
    for (;;) {
        QString numero;
        ProximoNumeroDocumento(empresa, "OR", "transito", {}, numero);
        if (numero.isEmpty())
            return {};
        if (!ExisteCaixa("select recno from os where Empresa=" + ColocarAspas(empresa) +
                             " and Numero=" + ColocarAspas(numero) + " limit 0,1",
                         ConexaoCaixaRede()))
            return numero;
    }
}

// Nothing is written until all questions and checks have passed, so leaving early needs no
// undoing. A "no" to a question returns with both number and control empty, and no further message
// is shown.
ResultadoEnvio EnviarPreVendaBalcao(const PreVendaBalcao& p)
{
    Connection& rede = *ConexaoCaixaRede();
    Connection& local = *ConexaoCaixaLocal();
    // The same condition serves the question and the later delete, so both concern this machine's
    // lines in this company only.
    const QString condicaoFarmacia =
        " where maquina=" + ColocarAspas(CodigoMaquina) + " and empresa=" + ColocarAspas(p.empresa);
    // The answer is only noted here. The delete waits for the transaction, so a later refusal or
    // failure leaves the pending lines where they were.
    bool desistirFarmacia = false;
    if (p.farmaciaPopular &&
        ExisteCaixa("select recno from farmaciapopular" + condicaoFarmacia + " and status='Aberto' limit 0,1",
                    &rede)) {
        if (MostrarMensagem(
                ComUsuario(", existe medicamento(s) pendente(s) de solicitação. Deseja desistir deles e "
                           "excluir da lista para solicitação?"),
                "Responda-me", "?", {.cor = Amarelo}) != "SIM")
            return {};
        desistirFarmacia = true;
    }

    // Read once and used for both the checks and the writing, so the envelope that was checked is
    // the one taken.
    const RegistroPreVenda registro = LerRegistroPreVenda();
    if (p.envelopeObrigatorio) {
        // Even with the option on, a missing envelope number stops the sale only if some item has
        // `tipoproduto` 'S'.
        if (registro.observacoes.isEmpty()) {
            if (ExisteCaixa("select recno from " + TabelaItensCaixa() + " where tipoproduto='S' limit 0,1",
                            &local))
                return RecusaEnvio(", Informe qual o número do Envelope !!!", "PreviaObserva");
        } else {
            const QStringList envelope = LinhaCaixa(
                "select recno,ifnull(usado,''),ifnull(numeroorcamento,'') from envelope where numero=" +
                    ColocarAspas(registro.observacoes) + " limit 0,1",
                &rede);
            if (envelope.isEmpty())
                return RecusaEnvio(", Número do Envelope não encontrado na Tabela de Envelopes !!!",
                                   "PreviaObserva");
            // A pre-sale captured back still holds the envelope it was sent with: that one is its own.
            const bool doCapturado = !p.numeroCapturado.trimmed().isEmpty() &&
                                     envelope.at(2).trimmed() == p.numeroCapturado.trimmed();
            // An envelope marked "S" or "s" is refused unless the captured pre-sale holds it:
            // recapturing number 1520 passes when the envelope's `numeroorcamento` is 1520.
            if (!doCapturado && envelope.at(1).trimmed().compare("S", Qt::CaseInsensitive) == 0)
                return RecusaEnvio(", Este Número de Envelope já foi utilizado, Verifique !!!",
                                   "PreviaObserva");
        }
    }

    // These rows are held in memory and are what the transaction inserts; ordering by `recno`
    // keeps the items in the order they have at the counter.
    const ResultSet itens = local.query(QString("select ") + ColunasItemEnvio + " from " +
                                        TabelaItensCaixa() + " order by recno");
    if (itens.rows.empty())
        return RecusaEnvio(", não existem itens para enviar p/ o Caixa !!!");
    // A captured pre-sale goes back under the number it already has, without the confirmation here
    // or the message with the number at the end.
    const bool capturado = !p.numeroCapturado.trimmed().isEmpty();
    if (!capturado && MostrarMensagem(ComUsuario(", deseja enviar estes itens para o Caixa ?"), "Responda-me",
                                      "?", {.cor = Amarelo}) != "SIM")
        return {};
    // `DataEnvio` would silently store an invalid date as null, so a wrong one is stopped here. An
    // empty text, or one starting with a blank such as an unfilled "  /  /    ", passes as no
    // date. The index is offset by 2 because the first date belongs to form 2: i = 0 refocuses
    // `PreviaData2`.
    for (int i = 0; i < 3; ++i) {
        const QString data = p.datas[i];
        if (!data.isEmpty() && data.at(0) != ' ' &&
            !QDate::fromString(data.trimmed(), "dd/MM/yyyy").isValid())
            return RecusaEnvio(" a data inicial para Pagamento está Incorreta, por favor Verifique.",
                               "PreviaData" + QString::number(i + 2));
    }

    QString numero;
    try {
        // An exception thrown inside the block abandons the whole unit of work and reaches the
        // catches below; the value returned by the block becomes the sale's number.
        numero = RunInTransaction(rede, [&] {
            // The number is the captured one, else a newly drawn one, and the number typed in the
            // panel only if that comes out empty.
            QString n = capturado ? p.numeroCapturado.trimmed() : NumeroPreVendaBalcao(p.empresa);
            if (n.isEmpty())
                n = p.numeroBalcao.trimmed();
            if (desistirFarmacia)
                rede.execute("delete from farmaciapopular" + condicaoFarmacia + " and status='Aberto'");
            // Each value brings its own leading comma, so the ten join directly after `q4` in the
            // statement, with no separator between them.
            QString dias;
            for (const QString& d : p.dias)
                dias += "," + InteiroEnvio(d);
            // Values match the column list by position, so both must change together. `total` is
            // the panel's total less the sale's discount: 150.00 with a discount of 10.00 is
            // stored as 140.00.
            rede.execute(
                "insert into transito "
                "(cliente,tipopreco,Data,vendedor,empresa,maquina,origem,tipovenda,desconto,total,"
                "pagamento1,pagamento2,pagamento3,pagamento4,forma2,forma3,forma4,data2,data3,data4,"
                "observacoes,"
                "numero,banco,agencia,numerocheque,numerocartao,q2,q3,q4,p1,p2,p3,p4,p5,p6,p7,p8,p9,p10,"
                "formapagamento) values (" +
                ColocarAspas(p.cliente.trimmed()) + "," + ColocarAspas(p.tipoPreco) + "," +
                ColocarAspas(DataHoje().toString("yyyy-MM-dd")) + "," + ColocarAspas(p.vendedor.trimmed()) +
                "," + ColocarAspas(p.empresa) + "," + ColocarAspas(CodigoMaquina) + ",'B','Balcão'," +
                ValorEnvio(registro.desconto) + "," +
                ColocarAspas(ValorSql(p.totalDisplay - registro.desconto.toDouble())) + "," +
                ValorEnvio(registro.pagamentos[0]) + "," + ValorEnvio(registro.pagamentos[1]) + "," +
                ValorEnvio(registro.pagamentos[2]) + "," + ValorEnvio(registro.pagamentos[3]) + "," +
                ColocarAspas(p.formas[0]) + "," + ColocarAspas(p.formas[1]) + "," +
                ColocarAspas(p.formas[2]) + "," + DataEnvio(p.datas[0]) + "," + DataEnvio(p.datas[1]) + "," +
                DataEnvio(p.datas[2]) + "," + ColocarAspas(registro.observacoes) + "," + ColocarAspas(n) +
                "," + ColocarAspas(p.banco) + "," + ColocarAspas(p.agencia) + "," + InteiroEnvio(p.cheque) +
                "," + ColocarAspas(p.cartao) + "," + InteiroEnvio(p.quantidades[0]) + "," +
                InteiroEnvio(p.quantidades[1]) + "," + InteiroEnvio(p.quantidades[2]) + dias + "," +
                ColocarAspas(p.formaPagamento) + ")");
            // Steps through the items one block at a time, with the last block cut at the end of
            // the list: 450 items go in three statements of 200, 200 and 50 rows.
            for (std::size_t i = 0; i < itens.rows.size(); i += ItensPorInsercao) {
                QStringList valores;
                for (std::size_t j = i; j < std::min(itens.rows.size(), i + ItensPorInsercao); ++j)
                    valores << ValoresItemTransito(n, p.empresa, itens.rows[j]);
                rede.execute(ColunasTransitoItem + valores.join(','));
            }
            // The envelope is taken only if still free: another counter may have sent it since it
            // was checked above, and one envelope goes with one pre-sale.
            if (p.envelopeObrigatorio && !registro.observacoes.isEmpty() &&
                rede.execute("update envelope set usado='S',numeroorcamento=" + ColocarAspas(n) +
                             " where numero=" + ColocarAspas(registro.observacoes) +
                             " and (upper(trim(ifnull(usado,'')))<>'S' or numeroorcamento=" +
                             ColocarAspas(n) + ")") == 0)
                throw EnvelopeUsado{};
            // Ties to this pre-sale the pre-authorised lines of this machine and company that have
            // no number yet; those already numbered belong to another sale and stay as they are.
            if (p.farmaciaPopular)
                rede.execute(
                    "update farmaciapopular set numero=" + ColocarAspas(n) +
                    ",cupomfiscal='' where status='Pré-Autorizado' and empresa=" + ColocarAspas(p.empresa) +
                    " and maquina=" + ColocarAspas(CodigoMaquina) + " and ((numero='')or(numero is null))");
            // The cells of goods taken back in an exchange keep their type: a cell returned
            // stays in stock, while the sale's cells wait as the pre-sale's until it is paid (when
            // the sale takes every cell of the pre-sale but the returned ones as sold).
            rede.execute(
                "update grademovimento set id_vendadet=concat(" + ColocarAspas(n) +
                ",trim(substring(id_vendadet,3,11))),numero=" + ColocarAspas(n) +
                ",tipo=if(tipo='7',tipo,3) where substring(id_vendadet,1,2)=" + ColocarAspas(CodigoMaquina));
            return n;
        });
    } catch (const EnvelopeUsado&) {
        return RecusaEnvio(", Este Número de Envelope já foi utilizado, Verifique !!!", "PreviaObserva");
    } catch (const SqlError& erro) {
        // The counter's items have not been touched at this point, so the operator can try the
        // sending again.
        return RecusaEnvio(", não foi possível enviar para o caixa, verifique !!!" + CRLF + erro.message());
    }
    NumeroVendaBalcao() = numero;
    // Only now that the pre-sale is on the shared tables do its items leave the counter.
    local.execute("delete from " + TabelaItensCaixa());
    if (!capturado)
        MostrarMensagem(ComUsuario(", Número = [ " + numero + " ]."), "Atenção", "ERRO");
    return {numero, {}};
}

void LimparBalcao(const QString& cliente, const QString& vendedor)
{
    Connection& local = *ConexaoCaixaLocal();
    // A machine whose counter item table went missing gets it made again before the sale starts.
    // (Were the routine unknown, the delete below reports the missing table.)
    if (!ExisteArquivoMySql(&local, "select recno from " + TabelaItensCaixa() + " limit 0"))
        (void)CriarTabelaRegistrada("CriaLocMaqItBalcao", &local);
    // The update has no condition and changes nothing in an empty table, so a blank pre-sale row
    // is inserted first where there is none. The table creation above stays outside this block
    // because MySQL commits an open transaction implicitly when a table is created.
    RunInTransaction(local, [&] {
        local.execute("delete from " + TabelaItensCaixa());
        if (!ExisteCaixa("select recno from " + TabelaRegistroCaixa() + " limit 0,1", &local))
            local.execute("insert into " + TabelaRegistroCaixa() + " (cliente) values ('')");
        local.execute("update " + TabelaRegistroCaixa() +
                      " set DESCONTO=0,TOTAL=0,PAGAMENTO1=0,PAGAMENTO2=0,PAGAMENTO3=0,PAGAMENTO4=0,forma2='',"
                      "forma3='',forma4='',DATA2=null,DATA3=null,DATA4=null,Q2=1,Q3=1,Q4=1,numero='',"
                      "banco='',agencia='',NUMEROCHEQUE=0,numerocartao='',observacoes='',obs='',tipovenda='',"
                      "cliente=" +
                      ColocarAspas(cliente) + ",vendedor=" + ColocarAspas(vendedor));
    });
}

// Names are compared exactly, capitals and accents included. Blanks are forgiven only for the two
// roll names: "A5 " with a trailing blank gives `Nenhum`, while "Bobina térmica Fr3 " still gives
// `TermicaFr3`.
LayoutNotaBalcao EscolherLayoutNotaBalcao(const QString& papel)
{
    if (papel == "Nota balcão Fr3")
        return LayoutNotaBalcao::ModeloFr3;
    if (papel == "A5")
        return LayoutNotaBalcao::A5;
    if (papel == "A4" || papel == "Carta" || papel == "Especial com dolar")
        return LayoutNotaBalcao::A4;
    if (papel == "Personalizado")
        return LayoutNotaBalcao::A4Peso;
    if (papel.trimmed() == "Bobina térmica 48 colunas")
        return LayoutNotaBalcao::Termica48;
    if (papel.trimmed() == "Bobina térmica Fr3")
        return LayoutNotaBalcao::TermicaFr3;
    return LayoutNotaBalcao::Nenhum;
}
