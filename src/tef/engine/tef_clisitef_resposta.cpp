/*
 * Turns what the CliSiTef library hands over, one numbered field at a time, into the properties of
 * a payment response. GravaInformacaoCliSiTef files each field as a line of Conteudo under its
 * type and a sequence; ConteudoToProperty later walks those lines and fills the properties, which
 * can therefore be rebuilt from the lines. Types it does not handle itself go to
 * LerCampoComumBibliotecaTef and, if refused there, to ConteudoToPropertyExtra. The success flags
 * and the instalments are worked out after the walk, because they draw on several fields.
 */
#include "tef/engine/tef_clisitef_resposta.h"

#include "core/business/dinheiro.h"
#include "tef/engine/tef_erros.h"

#include <algorithm>

namespace {

QStringList LinhasDoComprovanteCliSiTef(const QString& texto)
{
    QString t = texto;
    // The pair goes first: turning lone CRs into LF before it would make two breaks of each CRLF
    // and put a blank line between the receipt's lines. "a\r\nb\rc" gives a, b and c.
    t.replace("\r\n", "\n");
    t.replace('\r', '\n');
    return t.split('\n');
}

// The field types whose repeated arrivals are numbered in order (instalments and the
// banking-agent groups).
constexpr int CamposRepetidosCliSiTef[] = {141, 142};
} // namespace

bool LerCampoComumBibliotecaTef(TZEDiTEFResp& r, const TZEDiTEFLinha& linha)
{
    const TZEDiTEFInformacao& v = linha.Informacao;
    const QString texto = v.AsBinary();
    switch (linha.Identificacao) {
    case 101:
        r.ModalidadePagtoExtenso = texto;
        break;
    case 102:
        r.ModalidadePagtoDescrita = texto;
        break;
    case 120:
        r.Autenticacao = texto;
        break;
    case 130:
        r.Saque = v.AsFloat();
        // Adds to the total instead of setting it, so the caller must have zeroed ValorTotal
        // before reading the lines, as ConteudoToProperty does.
        r.ValorTotal += r.Saque;
        break;
    case 131:
        r.Instituicao = texto;
        break;
    case 132:
        r.CodigoBandeira = texto;
        break;
    case 158:
        r.CodigoRedeAutorizada = texto;
        break;
    case 501: {
        bool ok = false;
        const qint64 tipo = texto.trimmed().toLongLong(&ok);
        // Only text that reads as the number 0 gives J ("0", " 00 "); 1, blank or unreadable text
        // all give F.
        r.TipoPessoa = ok && tipo == 0 ? QChar('J') : QChar('F');
        break;
    }
    case 502:
        r.DocumentoPessoa = texto;
        break;
    case 505:
        // Field 511 in ConteudoToProperty sets the same property; when both are present, the line
        // read later wins.
        r.QtdParcelas = QuantidadeLinhasTef(v.AsInteger());
        break;
    case 506:
        r.DataPreDatado = v.AsDate();
        break;
    case 527:
        r.DataAdicional = v.AsDate();
        break;
    case 613:
        r.CMC7 = texto;
        // The cheque number is characters 21 to 26 of the CMC-7. A shorter text gives fewer digits
        // or an empty string, without an error.
        r.Cheque = texto.mid(20, 6);
        break;
    case 626:
        r.Banco = texto;
        break;
    case 627:
        r.Agencia = texto;
        break;
    case 628:
        r.AgenciaDC = texto;
        break;
    case 629:
        r.Conta = texto;
        break;
    case 630:
        r.ContaDC = texto;
        break;
    default:
        return false;
    }
    return true;
}

bool TZEDiTEFDRespCliSiTef::CampoRepetido(int tipoCampo)
{
    // The types 608 to 610 stay outside both ranges: 609 and 610 are totals that come once for the
    // whole answer, while 600 to 607 and 611 to 624 hold one value per document paid.
    return std::find(std::begin(CamposRepetidosCliSiTef), std::end(CamposRepetidosCliSiTef), tipoCampo) !=
               std::end(CamposRepetidosCliSiTef) ||
           (tipoCampo >= 600 && tipoCampo <= 607) || (tipoCampo >= 611 && tipoCampo <= 624);
}

void TZEDiTEFDRespCliSiTef::GravaInformacaoCliSiTef(int tipoCampo, const QString& valor)
{
    const quint16 id = quint16(tipoCampo);
    quint16 seq = 0;
    if (CampoRepetido(tipoCampo)) {
        seq = 1;
        // Stops at the first sequence that has no line or only a blank one, so earlier values are
        // not overwritten. With 603-001 filled, a second 603 goes to 603-002. The banking groups
        // in ConteudoToProperty are matched by this sequence, so the arrival order of each type
        // matters.
        while (Conteudo.AchaLinha(id, seq) >= 0 &&
               !Conteudo.LeInformacao(id, seq).AsString.trimmed().isEmpty())
            ++seq;
    }
    Conteudo.GravaInformacao(id, seq, TZEDiTEFInformacao::DeBinario(valor));
}

void TZEDiTEFDRespCliSiTef::ConteudoToProperty()
{
    // Withdrawals are added to this total and discounts taken from it during the walk; without the
    // reset, a second reading of the same lines would count them twice. The flags need it too, as
    // the payment kind only ever turns them on.
    ValorTotal = 0;
    ImagemComprovante1aVia.clear();
    ImagemComprovante2aVia.clear();
    Debito = Credito = Voucher = IndicadorModoEntrada = false;

    for (int i = 0; i < Conteudo.Count(); ++i) {
        const TZEDiTEFLinha linha = Conteudo.Linha(i);
        const TZEDiTEFInformacao& v = linha.Informacao;
        const QString texto = v.AsBinary();
        switch (linha.Identificacao) {
        case 29:
            IndicadorModoEntrada = texto == "True";
            break;
        case 100: {
            ModalidadePagto = texto;
            // The first two digits tell the kind of card and the next two the way of paying.
            // "0203" gives Credito, pcModo1 and opParcelado; "01" gives Debito and, having no
            // second pair, n = 0 and so opAvista.
            const int cartao = texto.left(2).toInt();
            Debito = Debito || cartao == 1;
            Credito = Credito || cartao == 2;
            Voucher = Voucher || cartao == 3;
            bool ok = false;
            int n = texto.mid(2, 2).toInt(&ok);
            if (!ok)
                n = 0;
            if (n == 2)
                ParceladoPor = pcModo2;
            else if (n == 3)
                ParceladoPor = pcModo1;
            // Any number from 4 up falls to opOutras and leaves ParceladoPor as it was.
            TipoOperacao = n == 0               ? opAvista
                           : n == 1             ? opPreDatado
                           : (n == 2 || n == 3) ? opParcelado
                                                : opOutras;
            break;
        }
        case 105:
            DataHoraTransacaoComprovante = v.AsTimeStampSQL();
            // The single timestamp serves as receipt, host and local time; the host date is also
            // the base for the instalments' default due dates below.
            DataHoraTransacaoHost = DataHoraTransacaoLocal = DataHoraTransacaoComprovante;
            break;
        case 106:
            TextoAdicional4 = texto;
            break;
        case 107:
            TextoAdicional5 = texto;
            break;
        case 121:
            ImagemComprovante1aVia = LinhasDoComprovanteCliSiTef(texto);
            break;
        case 122:
            ImagemComprovante2aVia = LinhasDoComprovanteCliSiTef(texto);
            break;
        case 123:
            TipoTransacao = int(v.AsInteger());
            break;
        case 133:
            NSUAdicional = texto;
            break;
        case 134:
            NSU = texto;
            break;
        case 135:
            CodigoAutorizacaoTransacao = texto;
            break;
        case 136:
            BIN = texto;
            break;
        case 139:
            ValorEntrada = v.AsFloat();
            break;
        case 140:
            DataEntrada = v.AsDate();
            break;
        case 156:
            Rede = texto;
            break;
        case 157:
            TextoAdicional2 = texto;
            break;
        case 161: {
            bool ok = false;
            CodigoAdicional1 = texto.trimmed().toInt(&ok);
            // Text that is not an integer ends the reading with an exception, so the lines after
            // this one are not read and the instalments are not built.
            if (!ok)
                throw EZEDiTEFErro("'" + texto + "' is not a valid integer value");
            break;
        }
        case 504:
            TaxaServico = v.AsFloat();
            break;
        case 511:
            QtdParcelas = QuantidadeLinhasTef(v.AsInteger());
            break;
        case 515:
            DataHoraTransacaoCancelada = QDateTime(v.AsDate(), QTime(0, 0));
            break;
        case 516:
            NSUTransacaoCancelada = texto;
            break;
        case 584:
            TextoAdicional3 = texto;
            break;
        case 589:
            DadoAdicional1 = texto;
            break;
        case 590:
            DadoAdicional2 = texto;
            break;
        case 591:
            ValorAdicional = v.AsFloat();
            break;
        case 592:
            DadoAdicional3 = texto;
            break;
        case 607: {
            // The value of 607 is the number of the document, and its other fields are fetched
            // under that same sequence: a value of 2 reads 603-002, 605-002 and so on. Document 1
            // empties the list, so reading the lines again does not double it.
            const int q = int(v.AsInteger());
            if (q == 1)
                CorrespBancarios.Itens.clear();
            const auto s = quint16(q);
            TZEDiTEFRespCB cb;
            cb.ValorDocumento = Conteudo.LeInformacao(603, s).AsFloat();
            cb.DataVencimento = Conteudo.LeInformacao(605, s).AsDate();
            cb.DataPagamento = Conteudo.LeInformacao(600, s).AsDate();
            cb.ValorPago = Conteudo.LeInformacao(604, s).AsFloat();
            cb.Texto1 = Conteudo.LeInformacao(624, s).AsBinary();
            cb.Texto2 = Conteudo.LeInformacao(623, s).AsBinary();
            cb.Texto3 = Conteudo.LeInformacao(611, s).AsBinary();
            cb.Codigo = int(Conteudo.LeInformacao(612, s).AsInteger());
            cb.ValorAcrescimo = Conteudo.LeInformacao(602, s).AsFloat();
            cb.ValorDesconto = Conteudo.LeInformacao(601, s).AsFloat();
            CorrespBancarios.Itens.push_back(cb);
            break;
        }
        case 609:
            CorrespBancarios.TotalTitulos = v.AsFloat();
            break;
        case 610:
            CorrespBancarios.TotalNaoPago = v.AsFloat();
            break;
        case 950:
            NFCeSAT.CNPJCredenciadora = texto;
            break;
        case 951:
            NFCeSAT.Bandeira = texto;
            break;
        case 952:
            NFCeSAT.Autorizacao = texto;
            break;
        case 953:
            NFCeSAT.CodCredenciadora = texto;
            break;
        case 1002:
            NFCeSAT.TextoCartao1 = texto;
            break;
        case 1003:
            NFCeSAT.TextoCartao2 = texto;
            break;
        case 1190:
            NFCeSAT.UltimosQuatroDigitos = texto;
            break;
        case 2021:
            AtribuirCartaoMascarado(texto);
            break;
        case 4029:
            Desconto = v.AsFloat();
            ValorTotal -= Desconto;
            break;
        case 4153:
            TextoAdicional6 = texto;
            break;
        case 4249:
            TextoAdicional7 = texto;
            break;
        default:
            // Types matched above never reach the shared reader; only what both leave alone goes
            // to the extra hook.
            if (!LerCampoComumBibliotecaTef(*this, linha))
                ConteudoToPropertyExtra(linha);
            break;
        }
    }

    QtdLinhasComprovante = int(std::max(ImagemComprovante1aVia.size(), ImagemComprovante2aVia.size()));
    // A receipt with lines is what asks for confirmation. An answer with field 133 but no receipt
    // is a success with nothing to confirm.
    Confirmar = QtdLinhasComprovante > 0;
    Sucesso = !NSUAdicional.isEmpty() || Confirmar;

    // Built only now because the lines may come in any order, and the total, the count, the NSU
    // and the host date must all be final.
    Parcelas.clear();
    if (QtdParcelas > 0) {
        const Dinheiro total = Dinheiro::deDouble(ValorTotal);
        const double v = ParteParcelaTef(total, QtdParcelas).paraDouble();
        Dinheiro soma;
        for (int p = 1; p <= QtdParcelas; ++p) {
            const auto s = quint16(p);
            TZEDiTEFRespParcela parcela;
            if (p == 1) {
                parcela.Vencimento = Conteudo.LeInformacao(140, 1).AsDate();
                parcela.Valor = Conteudo.LeInformacao(524, 1).AsFloat();
            } else {
                const QDate base = Conteudo.LeInformacao(140, s).AsDate();
                // Without a valid base date the due date is left null, which the 30-day rule below
                // then fills.
                parcela.Vencimento =
                    base.isValid() ? base.addDays(Conteudo.LeInformacao(508, s).AsInteger()) : QDate();
                parcela.Valor = Conteudo.LeInformacao(525, s).AsFloat();
            }
            parcela.NSUParcela = NSU;
            // Default due dates fall every 30 days, not on the same day of each month: from a host
            // date of 10 March, 9 April and then 9 May.
            if (!parcela.Vencimento.isValid())
                parcela.Vencimento = DataHoraTransacaoHost.date().addDays(30 * p);
            // An amount of zero or less counts as not given. For a total of 100.00 in 3 with a
            // share of 33.33, the first two take 33.33 and the last 100.00 - 66.66 = 33.34.
            if (parcela.Valor <= 0)
                parcela.Valor = p == QtdParcelas ? ArredondarCentavos(total - soma).paraDouble() : v;
            // The last instalment takes what the earlier ones leave, the amounts the library
            // gave as much as those shared out: the instalments add up to the transaction.
            soma += Dinheiro::deDouble(parcela.Valor);
            Parcelas.push_back(parcela);
        }
    }
}
