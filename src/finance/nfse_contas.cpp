/*
 * Turns a finance entry into a service order that can carry its service e-invoice. ServicoParaNota
 * supplies the configured product, and GerarOrdemServicoDoLancamento combines it with the entry's
 * own data into one order header and one item. The order number then goes into the entry's
 * auxiliary document, the same field RecusaOrdemServico examines, so that check must come before
 * the write. Expected refusals of the service travel as text in the result, while a linked entry
 * is refused by an exception that leaves the transaction.
 */
#include "finance/nfse_contas.h"

#include "finance/tipos_conta.h"

#include "core/business/dinheiro.h"
#include "core/documents/movement_writers.h"
#include "core/text/conversoes.h"

#include "platform/sql/transaction.h"

#include <cstdlib>

ServicoDaNota ServicoParaNota(Connection& conexao)
{
    ServicoDaNota s;
    const ResultSet cfg = conexao.query("select CprNfeServicoCodigoServico from configpramvex limit 1");
    // A missing settings row, a null and a code of blanks all end up as the empty string, so the
    // single test below covers the three cases.
    s.servico.codigo = cfg.rows.empty() ? QString() : cfg.rows[0][0].value_or(QString()).trimmed();
    if (s.servico.codigo.isEmpty()) {
        s.recusa =
            ", não é possível gerar Nota Fiscal Eletrônica de serviço pois não foi configurado qual o código "
            "do serviço que deve ser lançado, entre em configuração global opção Nota fiscal eletrônica de "
            "serviço e defina o código e a descrição padrão que deve constar no RPS.";
        return s;
    }
    const ResultSet p =
        conexao.query("select descricao,detalhada,iss,unidade,tributaria,classificacaofiscal from "
                      "estoque where codigo=" +
                      ColocarAspas(s.servico.codigo) + " limit 1");
    if (p.rows.empty()) {
        s.recusa =
            ", não é possível gerar Nota Fiscal Eletrônica de serviço pois não foi encontrado o serviço "
            "configurado [" +
            s.servico.codigo + "] no cadastro de estoque !!!";
        return s;
    }
    // The indexes follow the column order of the select above, so the two must change together. A
    // null column becomes an empty string.
    const auto v = [&p](int i) { return p.rows[0][i].value_or(QString()); };
    s.servico.descricao = v(0);
    s.servico.detalhada = v(1);
    s.servico.iss = v(2);
    s.servico.unidade = v(3);
    s.servico.tributaria = v(4);
    s.servico.classificacao = v(5);
    return s;
}

QString RecusaOrdemServico(const QString& documentoAuxiliar)
{
    const QString auxiliar = documentoAuxiliar.trimmed();
    // The match is on the start of the trimmed text, so " DT12" is refused while a plain number
    // such as "1234" or an empty field passes.
    if (!DocumentoVinculado(auxiliar) && !auxiliar.startsWith("DT") && !Rateio(auxiliar))
        return {};
    return ", esse lançamento está vinculado ao documento [" + auxiliar +
           "], não é possível gerar Nota Fiscal Eletrônica de serviço para ele !!!";
}

QString GerarOrdemServicoDoLancamento(Connection& conexao, const QString& recno,
                                      const ServicoConfigurado& servico, const QString& maquina,
                                      const QString& operador)
{
    const ResultSet e =
        conexao.query("select empresa,cliente,documento,valorreal,valorprevisto from recpag where "
                      "recno=" +
                      ColocarAspas(recno));
    if (e.rows.empty())
        return {};
    // A null amount reads as an empty string and converts to 0, which is how an entry without a
    // paid value falls back to the expected one below.
    const auto v = [&e](int i) { return e.rows[0][i].value_or(QString()); };
    // The order's total goes onto the service invoice: the entry's amount to the cent, halves up
    // (an amount of 49,995 is 50,00, where the double's own digits, 49,99499..., gave 49,99).
    const double valor = v(3).toDouble() > 0 ? v(3).toDouble() : v(4).toDouble();
    const qint64 centavos = Dinheiro::deDouble(valor).centavos();
    // The cents are padded to two digits: 1205 gives "12" and "05", so "12,05"; without the
    // padding it would read "12,5".
    const QString total = QString::number(centavos / 100) + "," +
                          QString::number(std::abs(centavos % 100)).rightJustified(2, '0');
    CabecalhoMovimento c;
    c.tabela = "os";
    c.empresa = v(0);
    c.maquina = maquina;
    c.cliente = v(1);
    c.operador = operador;
    c.vendedor = operador;
    c.placa = v(2);
    c.tipo = "0";
    c.contador = "OS";
    c.descontototal = c.acrescimototal = c.comissao = "0";
    c.total = total;
    ItemMovimento i;
    i.Empresa = v(0);
    i.Maquina = maquina;
    i.Codigo = servico.codigo;
    i.Tipo = "0";
    i.Descricao = servico.descricao;
    i.Detalhada = servico.detalhada;
    i.iss = servico.iss;
    i.Unidade = servico.unidade;
    i.SitTrib = servico.tributaria;
    i.ClassificacaoFiscal = servico.classificacao;
    // One unit priced at the whole amount keeps the item's total equal to the header's.
    i.Qtde = "1";
    i.PrecoVenda = total;
    i.Total = total;
    i.Vendedor = operador;
    return RunInTransaction(conexao, [&] {
        // The marker is read again with the row locked, because another session may have linked
        // the entry since the first read. The throw comes before the order is written.
        const ResultSet atual = conexao.query(
            "select documentoauxiliar from recpag where recno=" + ColocarAspas(recno) + " for update");
        if (const QString recusa =
                RecusaOrdemServico(atual.rows.empty() ? QString() : atual.rows[0][0].value_or(QString()));
            !recusa.isEmpty())
            throw OrdemServicoRecusada(recusa);
        const QString numero = GravarMovimento(c, "osdet", "N", {i});
        // An empty number leaves the entry's marker as it was and is handed back to the caller.
        if (!numero.isEmpty())
            conexao.execute("update recpag set documentoauxiliar=" + ColocarAspas(numero) +
                            " where recno=" + ColocarAspas(recno));
        return numero;
    });
}
