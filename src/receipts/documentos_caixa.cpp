/*
 * Builds the small cash desk slips as lists of lines, and records a credit voucher in the
 * database. The builders take everything they print from their arguments and touch neither a
 * printer nor the database. Those returning QByteArray mix printer control bytes with text passed
 * through CampoImpressora; those returning QStringList hold plain text for a page.
 * GravarContraVale is the only function here that writes, and no builder calls it, so printing a
 * voucher and recording it are two separate steps for the caller.
 */
#include "receipts/documentos_caixa.h"

#include "core/db/activity_log.h"
#include "core/db/qv_db.h"
#include "core/text/conversoes.h"
#include "core/text/validacao.h"
#include "platform/sql/transaction.h"
#include "receipts/texto_nota.h"

#include <QDateTime>

namespace {

// Accents go first and the cut comes second, so the width is measured on the text that prints.
// Only the left side is padded and an odd space is dropped: 7 characters in 46 columns get 39 / 2
// = 19 spaces before them and none after.
QString CentroCaixa(const QString& texto, int largura)
{
    const QString corte = TirarAcentos(texto).left(largura);
    return QString(qMax(0, (largura - int(corte.size())) / 2), ' ') + corte;
}

QList<QByteArray> Brancos(int n)
{
    return QList<QByteArray>(n, " ");
}

} // namespace

// `valor` arrives as text and is converted and formatted again here, so the amount prints in the
// notes' own format whatever way it was typed.
QList<QByteArray> LinhasTroco(const ContextoNota& ctx, const QString& valor)
{
    QList<QByteArray> l = Brancos(4);
    l << CampoImpressora(CentroCaixa(ctx.empresaNome, 46));
    l << " "
      << " ";
    // The control byte is joined outside CampoImpressora, which receives only the printable text.
    // The amount line below is built the same way.
    l << "\x0e" + CampoImpressora(" Data:" + ctx.data);
    l << " ";
    l << "\x0e" + CampoImpressora(" Valor:" + ctx.moeda + " " + ValorNota(TextoParaValor(valor), 10));
    l << QList<QByteArray>(4, "") << "Zefra Gestao Empresarial" << QList<QByteArray>(4, "");
    return l;
}

bool LayoutTermicoCaixa(const QString& layout)
{
    static const QString termicas = "EPSON TM-T20,EPSON TM-T81,Bematech - MP4000TH,Bematech - MP4200TH,"
                                    "Bematech - MP20MI,Bematech - MP2100TH,Bematech - MP2500TH";
    // The test is a case-sensitive substring search in the joined list, so a name that is part of
    // a listed one matches too. The empty name has to be refused first, because `contains` is true
    // for an empty string.
    return !layout.isEmpty() && termicas.contains(layout);
}

QList<QByteArray> LinhasContraVale48(const ContextoNota& ctx, const ValeCaixa& v)
{
    const QByteArray tracos(48, '-');
    // The one added to `linhasTopo` means that a setting of 0 still feeds one blank line; the foot
    // of the voucher follows the same rule.
    QList<QByteArray> l = Brancos(v.linhasTopo + 1);
    // 0x12 0x14 is the pair that also ends the shop's name below: it puts the printer back to
    // normal before the first real line.
    l << "\x0f "
      << "\x12\x14";
    // ESC SI ESC SO: the shop's name condensed and in double width, back to normal after it.
    l << "\x1b\x0f\x1b\x0e" + CampoImpressora(TirarAcentos(ctx.empresaNome).left(25)) + "\x12\x14";
    l << CampoImpressora(CentroCaixa(ctx.empresaDados, 48))
      << CampoImpressora(CentroCaixa(ctx.mensagemVenda, 48));
    l << tracos;
    l << "\x14" + CampoImpressora("Data    :" + ctx.data + "  Hora : " + ctx.hora.left(5));
    // The label takes 9 columns and the name at most 38, 47 in all, which stays inside the 48.
    // Trimming before the cut keeps outer spaces from using up that room.
    l << CampoImpressora("Operador:" + TirarAcentos(v.operador).trimmed().left(38));
    l << CampoImpressora("Numero Venda:" + v.numeroVenda);
    l << tracos;
    l << "\x0e" + CampoImpressora("  Contra Vale R$ " + ValorNota(v.valor, 10));
    // The 0x14 ends the double width begun on the amount line, so that the 48 dashes are ruled at
    // normal width.
    l << "\x14" + tracos;
    l << Brancos(v.linhasRodape + 1);
    return l;
}

// Carries the same facts as the 48-column voucher but no control bytes, since this one is printed
// as a text page. Rules and centring follow the 31 columns.
QStringList LinhasContraVale31(const ContextoNota& ctx, const ValeCaixa& v)
{
    const QString tracos(31, '-');
    QStringList l(v.linhasTopo + 1, " ");
    l << tracos << CentroCaixa(ctx.empresaNome, 31) << CentroCaixa(ctx.empresaDados, 31)
      << CentroCaixa(ctx.mensagemVenda, 31) << tracos;
    l << "Data    :" + ctx.data + "  Hora : " + ctx.hora.left(5);
    // 9 columns of label and at most 21 of name make 30, one under the page's 31.
    l << "Operador:" + TirarAcentos(v.operador).trimmed().left(21);
    l << "Numero Venda:" + v.numeroVenda << tracos;
    l << "  Contra Vale R$ " + ValorNota(v.valor, 10) << tracos;
    l << QStringList(v.linhasRodape + 1, " ");
    return l;
}

// Every exception derived from std::exception ends as a false result, so the caller learns that
// the voucher was not recorded but not why.
bool GravarContraVale(const LancamentoContraVale& l)
{
    Connection& rede = QvDbGlobal().Rede;
    // The moment is fixed once, before the transaction, so `DataEmissao` and `DataHoraEmissao`
    // cannot fall on different days around midnight. An unset moment means now.
    const QDateTime m = l.momento.isValid() ? l.momento : QDateTime::currentDateTime();
    try {
        RunInTransaction(rede, [&] {
            // The eleven values follow the order of the eleven columns, and a new column needs its
            // value at the same position in the list. Sale 123 is stored with the document
            // "123-F00".
            rede.execute(
                "insert into caixa (Empresa,cliente,NumeroCaixa,NumeroDocumento,DataEmissao,DataHoraEmissao,"
                "Documento,valor,FormaPagamento,vendedor,operador) values (" +
                ListaAspas({l.empresa, l.cliente, l.maquina, l.numeroDocumento, m.toString("yyyy-MM-dd"),
                            m.toString("yyyy-MM-dd HH:mm:ss"), l.numeroVenda + "-F00", ValorSql(l.valor),
                            "CONTRA VALE", l.vendedor, l.operador}) +
                ")");
            // The log row is written inside the same lambda, so it shares the fate of the insert:
            // neither stays without the other.
            GravarLogNaUnidade(rede, "Contra Vale", l.numeroVenda + "   Valor " + ValorNota(l.valor, 10));
        });
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

QStringList LinhasReconhecimentoDivida(const QString& numero, const QString& cliente, const QString& codigo,
                                       const QString& atividade, const ContextoNota& ctx)
{
    QStringList l{"",
                  "------- Termo de reconhecimento de dívida ------",
                  "",
                  "  Declaro reconhecer o débito deste cupom anexo ",
                  "Número: " + numero + " como líquido e certo ",
                  "referente a aquisição de mercadorias e/ou servi-",
                  "ços recebidos. ",
                  "",
                  "",
                  "Ass:--------------------------------------------",
                  "    " + cliente.left(45)};
    // The code and activity lines appear only when there is something to show, so the length of
    // this text varies. The test does not trim: a value made of spaces still gets its line.
    if (!codigo.isEmpty())
        l << "cód:" + codigo;
    if (!atividade.isEmpty())
        l << "Atv:" + atividade;
    l << ""
      << "Data   : " + ctx.data + "  Hora : " + ctx.hora;
    l << QStringList(6, "");
    return l;
}

// Unlike the page version, this one prints the code and activity lines even when they are empty,
// so the slip is 23 lines long in every case. Due date and remaining credit print as received;
// only `valor` is formatted here.
QList<QByteArray> LinhasReconhecimentoDividaMI(const QString& numero, const QString& cliente,
                                               const QString& vencimento, double valor,
                                               const QString& creditoRestante, const QString& codigo,
                                               const QString& atividade)
{
    // The spaces after \x12 also end the escape. A hexadecimal escape takes every hex digit that
    // follows it, so a "D" placed right after it would become part of the number.
    QList<QByteArray> l{" ", "\x12  Declaro reconhecer o Debito deste cupom como  ",
                        " Liquido e certo referente a aquisicao de mercadorias ", " e/ou servicos recebidos.",
                        " "};
    l << CampoImpressora("Numero: " + numero);
    l << CampoImpressora(" CREDITO RESTANTE..: " + creditoRestante);
    l << CampoImpressora(" VENCIMENTO........: " + vencimento);
    l << CampoImpressora(" VALOR.............: " + ValorNota(valor, 10)) << Brancos(3);
    l << "ASS:--------------------------------------------";
    l << CampoImpressora("       " + cliente) << CampoImpressora("       " + codigo)
      << CampoImpressora("       " + atividade) << Brancos(3);
    l << " " << Brancos(3);
    return l;
}

// Prints every item it is given, in the given order, so cancelled items must already have been
// left out of `c.itens`.
QStringList LinhasComprovanteServico(const ComprovanteServico& c, const ContextoNota& ctx)
{
    const QString tracos(42, '-'), asteriscos(42, '*');
    auto centro = [](const QString& t, int n) {
        const QString corte = TirarAcentos(t).left(n);
        return QString(qMax(0, (n - int(corte.size())) / 2), ' ') + corte;
    };
    auto dinheiro = [&](double v) { return ctx.moeda + ValorNota(v, 8); };
    QStringList l;
    // With a date of 10 characters and a time of 8, the 14 spaces bring the line to exactly 42: 5
    // + 10 + 14 + 5 + 8.
    l << tracos << "Data:" + ctx.data + QString(14, ' ') + "Hora:" + ctx.hora << asteriscos;
    l << centro(c.empresaNome, 42) << asteriscos << c.empresaDados << "Telefone:" + c.telefone
      << "Numero:" + c.numero;
    l << tracos << "         COMPROVANTE DE SERVICOS          " << tracos;
    l << "Cliente:" + TirarAcentos(c.cliente).trimmed();
    if (c.clienteEncontrado) {
        // The legal name is shown only when it differs from the trade name, which spares a
        // customer registered with one name a repeated line.
        if (c.clienteNome != c.clienteFantasia)
            l << "Razao Social:" + TirarAcentos(c.clienteNome).trimmed();
        // The CPF counts only when its digits make a number above zero, so "000.000.000-00" gives
        // way to the CNPJ line, which prints even if empty.
        l << (TextoParaInteiro(SomenteNumeros(c.cpf)) > 0 ? "CPF:" + c.cpf : "CNPJ:" + c.cgc);
        if (!c.foneResidencial.trimmed().isEmpty())
            l << "Telefone Residencial:" + c.foneResidencial;
        if (!c.foneComercial.trimmed().isEmpty())
            l << "Telefone Comercial:  " + c.foneComercial;
    }
    l << tracos << "Qtde|  Valor Unitario  |    Total Item    " << tracos;
    // The cells are padded on the left only, so their widths add up to more than 42 while the line
    // stays shorter. A quantity of 1 character and two amounts of 10 take 2 + 16 + 21 = 39
    // columns.
    for (const ComprovanteServico::Item& i : c.itens)
        l << centro(i.qtde, 4) + centro(dinheiro(i.preco), 23) + centro(dinheiro(i.total), 33) << i.detalhada
          << tracos;
    // Label and spaces make 30 columns in both lines (9 + 21 and 14 + 16), so the discount and the
    // total start in the same column.
    l << "DESCONTO:" + QString(21, ' ') + dinheiro(c.desconto)
      << "TOTAL A PAGAR:" + QString(16, ' ') + dinheiro(c.total) << tracos;
    l << "          Entrega a partir de:            "
      << "     Data e Hora:" + c.entrega << tracos << "              Area Passada:               "
      << "Hora:___:___                              "
      << ""
      << "Passadeira:_______________________________"
      << "" << tracos << "                 ATENCAO                  "
      << "Obs:" + TirarAcentos(c.observacao) << tracos << ""
      << "    Este Cupom nao tem validade Fiscal    " << tracos << "";
    return l;
}
