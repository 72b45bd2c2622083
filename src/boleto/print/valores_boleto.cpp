/*
 * Turns one title, with its bank and beneficiary, into the texts a boleto layout prints.
 * CalcularValoresBoleto fills a ValoresBoleto in one pass, taking plain fields from the title and
 * asking the bank object for those whose format depends on the bank. The small helpers supply
 * dates, document labels and the one-line address, so layouts can use them on their own as well.
 * Absent data mostly becomes an empty string, not an error.
 */
#include "boleto/print/valores_boleto.h"

#include "boleto/engine/boleto.h"
#include "boleto/engine/texto_cnab.h"

#include <QDate>

using namespace boleto;

QString DataBoleto(const QDate& data)
{
    return data.isValid() ? data.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QString DataBoletoZero(const QDate& data)
{
    // The delivery receipts print the date as it is, and a title without one shows the day
    // the system counts dates from.
    return data.isValid() ? DataBoleto(data) : QStringLiteral("30/12/1899");
}

QString EnderecoCedenteEmLinha(const ValoresBoleto& v)
{
    // Reached through the title, so v must already have its titulo set, as CalcularValoresBoleto
    // leaves it.
    const TZEDiCedente& c = v.titulo->ZEDiBoleto->Cedente;
    return QStringList{c.Logradouro, c.NumeroRes, c.Complemento, c.Bairro, c.Cidade, c.UF, c.CEP}.join(
        QLatin1Char(' '));
}

QString RotuloDocumento(int pessoa)
{
    switch (pessoa) {
    case pFisica:
        return QStringLiteral("CPF: ");
    case pJuridica:
        return QStringLiteral("CNPJ: ");
    default:
        return QStringLiteral("DOC.: ");
    }
}

ValoresBoleto CalcularValoresBoleto(TZEDiBoletoFCClass& fc, TZEDiTitulo& t)
{
    TZEDiBoleto& b = *fc.ZEDiBoleto();
    TZEDiBanco& banco = b.Banco;
    const TZEDiCedente& c = b.Cedente;
    const TZEDiSacado& s = t.Sacado;
    const TZEDiSacadoAvalista& a = s.SacadoAvalista;
    ValoresBoleto v;
    // Only a pointer is kept: the title must outlive the returned values.
    v.titulo = &t;
    v.numero = banco.Numero();
    // The number is padded to three digits: bank 1 with digit 9 gives "001-9", and a digit of 10
    // gives "X" after the dash.
    v.numeroBanco = ZerosEsquerda(banco.Numero(), 3) + QLatin1Char('-') +
                    (banco.Digito() > 9 ? QStringLiteral("X") : QString::number(banco.Digito()));
    v.localPagamento = t.LocalPagamento;
    v.vencimento = DataBoleto(t.Vencimento());
    v.vencimentoZero = DataBoletoZero(t.Vencimento());
    v.beneficiario = c.Nome + QStringLiteral(" - ") + RotuloDocumento(c.TipoInscricao()) + c.CNPJCPF();
    // The complement brings its own trailing blank, so an empty one leaves no double blank between
    // number and district.
    v.enderecoBeneficiario = c.Logradouro + QLatin1Char(',') + c.NumeroRes + QLatin1Char(' ') +
                             (c.Complemento.isEmpty() ? QString() : c.Complemento + QLatin1Char(' ')) +
                             c.Bairro + QStringLiteral(", ") + c.Cidade + QLatin1Char('/') + c.UF +
                             QLatin1Char(' ') + c.CEP + QStringLiteral(" Fone: ") + c.Telefone;
    v.agenciaCodigo = banco.MontarCampoCodigoCedente(t);
    v.dataDocumento = DataBoleto(t.DataDocumento);
    v.numeroDocumento = t.NumeroDocumento;
    v.especieDoc = t.EspecieDoc;
    v.aceite = fc.AceiteSimNao(t);
    v.dataProcessamento =
        DataBoleto(t.DataProcessamento.isValid() ? t.DataProcessamento.date() : b.Agora().date());
    v.nossoNumero = banco.MontarCampoNossoNumero(t);
    v.usoBanco = t.UsoBanco;
    v.carteira = banco.MontarCampoCarteira(t);
    v.moeda = t.EspecieMod.trimmed().isEmpty() ? QStringLiteral("R$") : t.EspecieMod;
    v.valorDocumentoSempre = FormatarValor(t.ValorDocumento());
    // Blank for zero or less, so the amount can be left open on the form; valorDocumentoSempre
    // keeps "0,00" for layouts that print it regardless.
    v.valorDocumento = t.ValorDocumento().positivo() ? v.valorDocumentoSempre : QString();
    v.cip = banco.CIP;
    // The CIP text is copied for every bank; this flag tells a layout whether to show it.
    v.mostrarCip = banco.TipoCobranca() == cobBradesco || banco.TipoCobranca() == cobBradescoSICOOB;
    v.pagador = s.NomeSacado;
    v.enderecoPagador = s.Logradouro + QLatin1Char(' ') + s.Numero + QLatin1Char(' ') + s.Complemento +
                        QStringLiteral(" - ") + s.Bairro + QStringLiteral(", ") + s.Cidade +
                        QStringLiteral(" / ") + s.UF + QStringLiteral(" - ") + s.CEP;
    v.documentoPagador = FormatarCNPJouCPF(s.CNPJCPF);
    // Without a guarantor name both final beneficiary fields stay empty, even if its address or
    // document is filled in.
    if (!a.NomeAvalista.isEmpty()) {
        v.beneficiarioFinal = a.NomeAvalista + QStringLiteral(" - ") + RotuloDocumento(a.Pessoa) +
                              QLatin1Char(' ') + FormatarCNPJouCPF(a.CNPJCPF);
        v.enderecoBeneficiarioFinal = a.Logradouro + QLatin1Char(' ') + a.Numero + QLatin1Char(' ') +
                                      a.Complemento + QStringLiteral(" - ") + a.Bairro +
                                      QStringLiteral(", ") + a.Cidade + QStringLiteral(" / ") + a.UF +
                                      QStringLiteral(" - ") + a.CEP;
    }
    v.instrucoes = t.Mensagem;
    // The standard messages are assembled into the copy taken above, which already holds the
    // title's own, so t.Mensagem is not the list being passed.
    b.MontarMensagensPadrao(t, v.instrucoes);
    v.orientacoes = banco.OrientacoesBanco();
    v.codigoBarras = banco.MontarCodigoBarras(t);
    // The typed line is derived from the bar code, which therefore has to be built first.
    v.linhaDigitavel = banco.MontarLinhaDigitavel(v.codigoBarras, t);
    v.pix = t.QrCode().Emv;
    return v;
}
