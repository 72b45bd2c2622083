/*
 * Maps card transactions between typed fields and numbered lines (identification and sequence)
 * held in Conteudo. Request setters write the field and its line together; a response goes the
 * other way, its lines being read into fields by ConteudoToProperty, which passes identifications
 * it does not know to ConteudoToPropertyExtra. Lines under 899 carry the program's own data, such
 * as the confirmation mark and the payment order, so that it travels with the gateway's lines. The
 * pending-answers methods then add up the parsed amounts as Dinheiro, rounding to cents at the
 * end.
 */
#include "tef/engine/tef_resposta.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <limits>

Dinheiro ArredondarCentavos(Dinheiro valor)
{
    // The amount is held in millionths, so dividing by kEscala / 100 leaves whole cents; how a tie
    // is rounded is decided by DividirMeioPar.
    return Dinheiro::deCentavos(DividirMeioPar(valor.milionesimos(), Dinheiro::kEscala / 100));
}

double ArredondarCentavos(double valor)
{
    // Goes through Dinheiro so that both overloads round by the same rule.
    return ArredondarCentavos(Dinheiro::deDouble(valor)).paraDouble();
}

Dinheiro ParteParcelaTef(Dinheiro total, int n)
{
    // A count of zero or less gives a zero amount instead of a division by zero.
    if (n <= 0)
        return {};
    // Splitting and rounding happen in one division, so the share is rounded only once; the
    // 128-bit divisor keeps the product with n from overflowing. 10.00 in 3 gives 3.33, and three
    // such shares add up to 9.99: the remaining cent is not handed out here.
    return Dinheiro::deCentavos(
        DividirMeioPar(total.milionesimos(), __int128(n) * (Dinheiro::kEscala / 100)));
}

int QuantidadeLinhasTef(qint64 quantidade)
{
    // Counts come from the answer's text and later drive loops that cast to quint16, so they are
    // capped at MaxSequenciaTef. A negative count stays negative, and loops starting at 1 then do
    // not run.
    return int(std::clamp<qint64>(quantidade, std::numeric_limits<int>::min(), MaxSequenciaTef));
}

QString MascararDadosCartao(const QString& texto)
{
    // Matches a whole run of 13 to 19 digits: six kept, three to nine hidden, four kept. The
    // checks at both ends stop it from matching inside a longer run, so 20 digits in a row are
    // left alone. Other numbers of that length, such as a CNPJ of 14 plain digits, are masked as
    // well.
    static const QRegularExpression numero(R"((?<!\d)(\d{6})(\d{3,9})(\d{4})(?!\d))");
    // For these three lines the whole value is replaced, up to but not including the line end, so
    // the line structure of the text survives.
    static const QRegularExpression validade(R"((300-001|715-017|300-002) = [^\r\n]*)");
    QString saida = texto;
    saida.replace(validade, "\\1 = ****");
    QString mascarado;
    qsizetype ultimo = 0;
    auto it = numero.globalMatch(saida);
    while (it.hasNext()) {
        const auto m = it.next();
        // Copies the text between matches unchanged and puts one asterisk per hidden digit, so the
        // length stays the same: 1234567890123456 becomes 123456******3456.
        mascarado += saida.mid(ultimo, m.capturedStart() - ultimo);
        mascarado += m.captured(1) + QString(m.capturedLength(2), '*') + m.captured(3);
        ultimo = m.capturedEnd();
    }
    mascarado += saida.mid(ultimo);
    return mascarado;
}

// --- request

void TZEDiTEFDReq::Clear()
{
    *this = TZEDiTEFDReq();
}

void TZEDiTEFDReq::SetHeader(const QString& v)
{
    // This and the setters below write the field and its line in Conteudo together. Assigning a
    // field directly would leave the line with the old value.
    Header = v;
    Conteudo.GravaInformacao(0, 0, v);
}
void TZEDiTEFDReq::SetID(int v)
{
    ID = v;
    Conteudo.GravaInformacao(1, 0, TZEDiTEFInformacao::DeInteiro(v));
}
void TZEDiTEFDReq::SetDocumentoVinculado(const QString& v)
{
    DocumentoVinculado = v;
    QString digitos;
    for (const QChar c : v)
        if (c.isDigit())
            digitos += c;
    Conteudo.GravaInformacao(2, 0, digitos);
}
void TZEDiTEFDReq::SetValorTotal(double v)
{
    ValorTotal = v;
    Conteudo.GravaInformacao(3, 0, TZEDiTEFInformacao::DeValor(v));
}
void TZEDiTEFDReq::SetMoeda(int v)
{
    Moeda = v;
    Conteudo.GravaInformacao(4, 0, QString::number(v));
}
void TZEDiTEFDReq::SetDadosBancarios(const QString& banco, const QString& agencia, const QString& agenciaDC,
                                     const QString& conta, const QString& contaDC, const QString& cheque,
                                     const QString& chequeDC)
{
    Banco = banco, Agencia = agencia, AgenciaDC = agenciaDC, Conta = conta, ContaDC = contaDC,
    Cheque = cheque, ChequeDC = chequeDC;
    // The order of this array is the line numbering: Banco goes to 033, Agencia to 034 and so on
    // up to ChequeDC in 039. The response reads the same numbers back, so reordering the entries
    // would swap bank data.
    const QString* valores[] = {&Banco, &Agencia, &AgenciaDC, &Conta, &ContaDC, &Cheque, &ChequeDC};
    for (quint16 i = 0; i < 7; ++i)
        Conteudo.GravaInformacao(quint16(33 + i), 0, *valores[i]);
}
void TZEDiTEFDReq::SetCMC7(const QString& v)
{
    CMC7 = v;
    Conteudo.GravaInformacao(5, 0, v);
}
void TZEDiTEFDReq::SetTipoPessoa(QChar v)
{
    TipoPessoa = v;
    Conteudo.GravaInformacao(6, 0, v == ' ' ? QString() : QString(v));
}
void TZEDiTEFDReq::SetDocumentoPessoa(const QString& v)
{
    DocumentoPessoa = v;
    Conteudo.GravaInformacao(7, 0, v);
}
void TZEDiTEFDReq::SetDataCheque(const QDate& v)
{
    DataCheque = v;
    Conteudo.GravaInformacao(8, 0, TZEDiTEFInformacao::DeData(v));
}
void TZEDiTEFDReq::SetRede(const QString& v)
{
    Rede = v;
    Conteudo.GravaInformacao(10, 0, v);
}
void TZEDiTEFDReq::SetNSU(const QString& v)
{
    NSU = v.trimmed();
    Conteudo.GravaInformacao(12, 0, NSU);
}
void TZEDiTEFDReq::SetCodigoAutorizacaoTransacao(const QString& v)
{
    CodigoAutorizacaoTransacao = v.trimmed();
    Conteudo.GravaInformacao(13, 0, CodigoAutorizacaoTransacao);
}
void TZEDiTEFDReq::SetDataHoraTransacaoComprovante(const QDateTime& v)
{
    DataHoraTransacaoComprovante = v;
    // One moment is spread over two lines, date in 022 and time in 023. An invalid value writes
    // empty text to both, so that no earlier date stays behind.
    Conteudo.GravaInformacao(22, 0, v.isValid() ? TZEDiTEFInformacao::DeData(v.date()) : QString());
    Conteudo.GravaInformacao(23, 0, v.isValid() ? TZEDiTEFInformacao::DeHora(v.time()) : QString());
}
void TZEDiTEFDReq::SetFinalizacao(const QString& v)
{
    Finalizacao = v;
    Conteudo.GravaInformacao(27, 0, v);
}

// --- response

void TZEDiTEFResp::Clear()
{
    // LeArquivo relies on this to keep one answer's values out of the next, because the parser
    // sets only the fields whose lines are present. A new field of this class has to be reset here
    // too.
    Conteudo.Clear();
    Agencia.clear(), AgenciaDC.clear(), Autenticacao.clear(), ArqBackup.clear(), ArqRespPendente.clear();
    ViaClienteReduzida = false;
    Banco.clear(), Cheque.clear(), ChequeDC.clear(), CMC7.clear();
    CNFEnviado = false;
    CodigoAutorizacaoTransacao.clear(), DadoAdicional1.clear(), Conta.clear(), ContaDC.clear();
    DataCheque = {};
    DataHoraTransacaoCancelada = DataHoraTransacaoComprovante = DataHoraTransacaoHost =
        DataHoraTransacaoLocal = {};
    DataPreDatado = {};
    DocumentoPessoa.clear(), Finalizacao.clear(), Header.clear();
    ID = Moeda = 0;
    NomeAdministradora.clear(), NSU.clear(), NSUTransacaoCancelada.clear();
    NumeroLoteTransacao = 0;
    QtdLinhasComprovante = QtdParcelas = 0;
    Rede.clear(), StatusTransacao.clear(), TextoEspecialCliente.clear(), TextoEspecialOperador.clear();
    TipoPessoa = ' ';
    TipoTransacao = 0;
    Trailer.clear(), BIN.clear(), CartaoMascarado.clear();
    ValorTotal = ValorOriginal = Saque = Desconto = 0;
    DocumentoVinculado.clear();
    TipoParcelamento = 0;
    Parcelas.clear();
    ImagemComprovante1aVia.clear(), ImagemComprovante2aVia.clear();
    Instituicao.clear(), CodigoBandeira.clear();
    Debito = Credito = false;
    ParceladoPor = pcNenhum;
    TipoOperacao = opOutras;
    NFCeSAT = {};
    CodigoAdicional1 = CodigoAdicional2 = 0;
    TextoAdicional1.clear(), TextoAdicional2.clear();
    Confirmar = Sucesso = false;
    CodigoRedeAutorizada.clear(), NSUAdicional.clear();
    ModalidadePagto.clear(), ModalidadePagtoExtenso.clear(), ModalidadePagtoDescrita.clear();
    TextoAdicional3.clear(), TextoAdicional4.clear(), TextoAdicional5.clear(), TextoAdicional6.clear(),
        TextoAdicional7.clear();
    DadoAdicional2.clear(), DadoAdicional3.clear();
    TaxaServico = ValorEntrada = ValorAdicional = 0;
    DataEntrada = DataAdicional = {};
    Voucher = IndicadorModoEntrada = false;
    CorrespBancarios = {};
}

void TZEDiTEFResp::Assign(const TZEDiTEFResp& origem)
{
    // Assigns only the members of TZEDiTEFResp; whatever a derived class adds is not copied by
    // this line.
    static_cast<TZEDiTEFResp&>(*this) = origem;
    // A gateway's response keeps which gateway produced it and its place among the document's
    // payments, even when its class does not read them back from its lines.
    auto* destino = dynamic_cast<TZEDiTEFDResp*>(this);
    const auto* fonte = dynamic_cast<const TZEDiTEFDResp*>(&origem);
    // Both objects must be of the gateway kind; otherwise a cast gives null and the three fields
    // stay as they were. Assigning an object to itself is skipped.
    if (destino && fonte && destino != fonte) {
        destino->TipoGP = fonte->TipoGP;
        destino->IndiceFPG_ECF = fonte->IndiceFPG_ECF;
        destino->OrdemPagamento = fonte->OrdemPagamento;
    }
    // Runs last, on the lines just copied, so that this object's own class can fill its fields
    // from them.
    ConteudoToProperty();
}

void TZEDiTEFResp::LeArquivo(const QString& arquivo)
{
    // Clearing must come first: ConteudoToProperty leaves a field untouched when its line is
    // absent, so the previous answer's values would show through.
    Clear();
    Conteudo.LerArquivo(arquivo);
    ConteudoToProperty();
}

void TZEDiTEFResp::SetCNFEnviado(bool valor)
{
    CNFEnviado = valor;
    Conteudo.GravaInformacao(899, 1, valor ? "S" : "N");
}

namespace {
// Whether an extension line of the response holds "S".
bool MarcaDaResposta(const TZEDiTEFArquivo& conteudo, quint16 sequencia)
{
    // A missing line counts as "no". Blanks around the value and its case do not matter, so " s "
    // is a yes.
    const int i = conteudo.AchaLinha(899, sequencia);
    if (i < 0)
        return false;
    TZEDiTEFLinha linha;
    linha.SetLinha(conteudo.Linhas().at(i));
    return linha.Informacao.AsString.trimmed().toUpper() == "S";
}
} // namespace

bool TZEDiTEFResp::AprovacaoRetida() const
{
    // This mark, like the one in 899-107, has no field of its own: it is looked up in Conteudo on
    // each call and so cannot differ from the lines.
    return MarcaDaResposta(Conteudo, 106);
}

void TZEDiTEFResp::SetAprovacaoRetida(bool valor)
{
    // Turning the mark off writes empty text, which MarcaDaResposta reads as false.
    Conteudo.GravaInformacao(899, 106, valor ? QString("S") : QString());
}

bool TZEDiTEFResp::ConfirmadaNoFechamento() const
{
    return MarcaDaResposta(Conteudo, 107);
}

void TZEDiTEFResp::SetConfirmadaNoFechamento(bool valor)
{
    Conteudo.GravaInformacao(899, 107, valor ? QString("S") : QString());
}

void TZEDiTEFResp::AtribuirCartaoMascarado(const QString& texto)
{
    // An unchanged text returns early. Past this point the card text is replaced, but a BIN or
    // last four digits that are already filled in are kept: this method only fills gaps.
    if (texto == CartaoMascarado)
        return;
    CartaoMascarado = texto.trimmed();
    if (CartaoMascarado.isEmpty())
        return;
    if (BIN.isEmpty()) {
        QString digitos;
        for (const QChar c : CartaoMascarado) {
            // Takes the leading digits, stopping at the first other character or after six.
            if (!c.isDigit() || digitos.size() == 6)
                break;
            digitos += c;
        }
        // Fewer than six digits are accepted only when an asterisk shows the text is a masked
        // number. "123456******7890" gives 123456 and "12****7890" gives 12, but a bare "7890" is
        // just the card's ending and leaves BIN empty.
        if (digitos.size() == 6 || CartaoMascarado.contains('*'))
            BIN = digitos;
    }
    if (NFCeSAT.UltimosQuatroDigitos.isEmpty()) {
        QString finais;
        // Walks back from the end while it meets digits, four at most, putting each in front to
        // keep the order. "123456****78" gives just "78".
        for (int i = CartaoMascarado.size() - 1;
             i >= 0 && CartaoMascarado.at(i).isDigit() && finais.size() < 4; --i)
            finais.prepend(CartaoMascarado.at(i));
        NFCeSAT.UltimosQuatroDigitos = finais;
    }
}

bool TZEDiTEFResp::ConteudoToPropertyExtra(const TZEDiTEFLinha& linha)
{
    // The result tells the caller whether the line was used. False for anything outside 899 or for
    // an unknown sequence lets a derived class build on this method.
    if (linha.Identificacao != 899)
        return false;
    const TZEDiTEFInformacao& v = linha.Informacao;
    switch (linha.Sequencia) {
    case 1:
        CNFEnviado = v.AsString.toUpper() == "S";
        break;
    case 100:
        Header = v.AsString;
        break;
    case 101:
        ID = int(v.AsInteger());
        break;
    case 102:
        DocumentoVinculado = v.AsString;
        break;
    case 103:
        ValorTotal += v.AsFloat();
        break;
    case 104:
        Rede = v.AsString;
        break;
    case 105:
        // Compares exactly, so "true" or "S" reads as false.
        Confirmar = v.AsString == "True";
        break;
    case 500:
        CodigoAdicional1 = int(v.AsInteger());
        break;
    case 501:
        CodigoAdicional2 = int(v.AsInteger());
        break;
    case 502:
        TextoAdicional1 = v.AsString;
        break;
    case 503:
        TextoAdicional2 = v.AsString;
        break;
    default:
        return false;
    }
    return true;
}

void TZEDiTEFDResp::Clear()
{
    // The base part is reset first, then the fields this class adds. TipoGP is not touched, so the
    // object still knows its gateway.
    TZEDiTEFResp::Clear();
    IndiceFPG_ECF.clear();
    OrdemPagamento = 0;
}

void TZEDiTEFDResp::SetIndiceFPG_ECF(const QString& valor)
{
    IndiceFPG_ECF = valor;
    // Written to 899-002, and the payment order to 899-003; ConteudoToPropertyExtra of this class
    // reads both back.
    Conteudo.GravaInformacao(899, 2, valor);
}

void TZEDiTEFDResp::SetOrdemPagamento(int valor)
{
    OrdemPagamento = valor;
    Conteudo.GravaInformacao(899, 3, QString::number(valor));
}

bool TZEDiTEFDResp::ConteudoToPropertyExtra(const TZEDiTEFLinha& linha)
{
    // The two lines this class owns are taken first and the rest goes to the base class, which
    // would report them as unknown.
    if (linha.Identificacao == 899 && linha.Sequencia == 2) {
        IndiceFPG_ECF = linha.Informacao.AsString;
        return true;
    }
    if (linha.Identificacao == 899 && linha.Sequencia == 3) {
        OrdemPagamento = int(linha.Informacao.AsInteger());
        return true;
    }
    return TZEDiTEFResp::ConteudoToPropertyExtra(linha);
}

bool TZEDiTEFDRespTXT::TransacaoAprovada() const
{
    bool ok = false;
    const int status = StatusTransacao.trimmed().toInt(&ok);
    // The status is compared as a number, so "0", "00" and "000" are approvals. An empty status is
    // not a number and fails, which is why ok is tested together with the value.
    if (ok && status == 0)
        return true;
    return StatusTransacao.toUpper() == "P1";
}

QStringList LinhasTextoTef(const QString& texto)
{
    QString t = texto;
    // CR LF has to be replaced before the lone CR; the other way round each CR LF would become two
    // line ends and add an empty line.
    t.replace("\r\n", "\n");
    t.replace('\r', '\n');
    QStringList linhas = t.split('\n');
    // Drops the one empty piece left by a line end at the close of the text: "a\r\nb\r\n" gives
    // two lines. Empty lines in between are kept, and an empty text gives an empty list.
    if (!linhas.isEmpty() && linhas.last().isEmpty())
        linhas.removeLast();
    return linhas;
}

QString TirarAspasTef(QString texto)
{
    // Each end is handled on its own, so a quote on one side only is removed too, and a text of a
    // single quote becomes empty.
    if (texto.startsWith('"'))
        texto.remove(0, 1);
    if (texto.endsWith('"'))
        texto.chop(1);
    return texto;
}

void TZEDiTEFDRespTXT::ConteudoToProperty()
{
    // The receipt lists are appended to further down, so without this reset a second run, as after
    // Assign, would double them. Most other fields keep their value when their line is absent.
    DataHoraTransacaoComprovante = {};
    ImagemComprovante1aVia.clear();
    ImagemComprovante2aVia.clear();
    bool temParcelas = false;
    QDate dataComprovante;
    QTime horaComprovante;
    // The gateways that print the establishment's copy apart (PayGo, Dial Scope/Getcard) send it
    // as 715-001 .. 715-n, n in 714-000: those lines are receipt text, never the card's holder or
    // digits, which 715-017 and 715-018 carry only beyond them.
    const int linhasCopiaLoja = QuantidadeLinhasTef(Conteudo.LeInformacao(714, 0).AsInteger());
    for (int i = 0; i < Conteudo.Count(); ++i) {
        const TZEDiTEFLinha linha = Conteudo.Linha(i);
        const TZEDiTEFInformacao& v = linha.Informacao;
        const int seq = linha.Sequencia;
        switch (linha.Identificacao) {
        case 0:
            Header = v.AsString;
            break;
        case 1:
            ID = int(v.AsInteger());
            break;
        case 2:
            DocumentoVinculado = v.AsString;
            break;
        case 3:
            ValorTotal = v.AsFloat();
            break;
        case 4:
            Moeda = int(v.AsInteger());
            break;
        case 5:
            CMC7 = v.AsString;
            break;
        case 6:
            // An empty value becomes a blank, which also avoids reading the first character of an
            // empty text.
            TipoPessoa = v.AsString.isEmpty() ? QChar(' ') : v.AsString.at(0);
            break;
        case 7:
            DocumentoPessoa = v.AsString;
            break;
        case 8:
            DataCheque = v.AsDate();
            break;
        case 9:
            StatusTransacao = v.AsString;
            break;
        case 10:
            switch (seq) {
            case 0:
                Rede = v.AsString;
                break;
            case 1:
                NFCeSAT.CNPJCredenciadora = v.AsString;
                break;
            case 2:
                NFCeSAT.Bandeira = v.AsString;
                break;
            case 3:
                CodigoBandeira = v.AsString;
                break;
            case 4:
                BIN = v.AsString;
                break;
            case 5:
                NFCeSAT.UltimosQuatroDigitos = v.AsString;
                break;
            default:
                break;
            }
            break;
        case 11:
            TipoTransacao = int(v.AsInteger());
            break;
        case 12:
            NSU = v.AsString;
            break;
        case 13:
            CodigoAutorizacaoTransacao = v.AsString;
            break;
        case 14:
            NumeroLoteTransacao = v.AsInteger();
            break;
        case 15:
            DataHoraTransacaoHost = v.AsTimeStamp();
            break;
        case 16:
            DataHoraTransacaoLocal = v.AsTimeStamp();
            break;
        case 17:
            TipoParcelamento = int(v.AsInteger());
            // 0 gives pcModo2, 1 gives pcModo1 and any other number pcNenhum. Transaction type 40
            // overrides this after the loop.
            ParceladoPor = TipoParcelamento == 0 ? pcModo2 : TipoParcelamento == 1 ? pcModo1 : pcNenhum;
            break;
        case 18:
            QtdParcelas = QuantidadeLinhasTef(v.AsInteger());
            break;
        case 19:
            temParcelas = true;
            break;
        case 22:
            // The date and the time arrive on separate lines and are joined after the loop, so
            // their order does not matter.
            dataComprovante = v.AsDate();
            break;
        case 23:
            horaComprovante = v.AsTime();
            break;
        case 24:
            DataPreDatado = v.AsDate();
            break;
        case 25:
            NSUTransacaoCancelada = v.AsString;
            break;
        case 26:
            DataHoraTransacaoCancelada = v.AsTimeStamp();
            break;
        case 27:
            Finalizacao = v.AsString;
            break;
        case 28:
            QtdLinhasComprovante = QuantidadeLinhasTef(v.AsInteger());
            break;
        case 30:
            TextoEspecialOperador = v.AsString;
            break;
        case 31:
            TextoEspecialCliente = v.AsString;
            break;
        case 32:
            Autenticacao = v.AsString;
            break;
        case 33:
            Banco = v.AsString;
            break;
        case 34:
            Agencia = v.AsString;
            break;
        case 35:
            AgenciaDC = v.AsString;
            break;
        case 36:
            Conta = v.AsString;
            break;
        case 37:
            ContaDC = v.AsString;
            break;
        case 38:
            Cheque = v.AsString;
            break;
        case 39:
            ChequeDC = v.AsString;
            break;
        case 40:
            NomeAdministradora = v.AsString;
            break;
        case 131:
            Instituicao = v.AsString;
            break;
        case 132:
            CodigoBandeira = v.AsString;
            break;
        case 136:
            BIN = v.AsString;
            break;
        case 300:
            if (seq == 1)
                NFCeSAT.DataExpiracao = v.AsString;
            else if (seq == 2)
                NFCeSAT.DonoCartao = v.AsString;
            break;
        case 565:
            if (seq == 10) {
                bool ok = false;
                // The value carries its own length: characters 3 and 4 give the size and the
                // document starts at the fifth. With "0011" in front, the next 11 characters are
                // taken. If the size is not a number, two characters are taken.
                int tamanho = v.AsString.mid(2, 2).toInt(&ok);
                if (!ok)
                    tamanho = 2;
                DocumentoPessoa = v.AsString.mid(4, tamanho);
            }
            break;
        case 600:
            NFCeSAT.CNPJCredenciadora = v.AsString;
            break;
        case 601:
            NFCeSAT.Bandeira = v.AsString;
            break;
        case 602:
            NFCeSAT.Autorizacao = v.AsString;
            break;
        case 603:
            NFCeSAT.CodCredenciadora = v.AsString;
            break;
        case 715:
            // With 20 lines in 714-000, sequences 17 and 18 are receipt text and are skipped; with
            // 10, or without that line, they are read as card data.
            if (seq <= linhasCopiaLoja)
                break;
            if (seq == 17) {
                NFCeSAT.DonoCartao = v.AsString;
            } else if (seq == 18) {
                const QString t = v.AsString.trimmed();
                // Expects six digits, one character and four digits: "123456*7890" gives BIN
                // 123456 and last digits 7890.
                NFCeSAT.UltimosQuatroDigitos = t.mid(7, 4);
                BIN = t.left(6);
            }
            break;
        case 999:
            Trailer = v.AsString;
            break;
        default:
            ConteudoToPropertyExtra(linha);
            break;
        }
    }
    // A date without a valid time is taken as midnight; a time without a date leaves the field
    // unset.
    if (dataComprovante.isValid())
        DataHoraTransacaoComprovante =
            QDateTime(dataComprovante, horaComprovante.isValid() ? horaComprovante : QTime(0, 0));
    if (QtdLinhasComprovante > 0) {
        for (int n = 1; n <= QtdLinhasComprovante; ++n)
            ImagemComprovante1aVia << TirarAspasTef(Conteudo.LeInformacao(29, quint16(n)).AsString);
        // Whatever follows without a gap is the second copy: with a count of 20 it starts at
        // 029-021 and ends at the first missing number or at MaxSequenciaTef. Blanks are trimmed
        // before the quotes come off, so blanks inside the quotes are kept.
        for (int n = QtdLinhasComprovante + 1;
             n <= MaxSequenciaTef && Conteudo.AchaLinha(29, quint16(n)) >= 0; ++n)
            ImagemComprovante2aVia << TirarAspasTef(Conteudo.LeInformacao(29, quint16(n)).AsString.trimmed());
        // When the answer brings one copy only, both lists hold the same text, so a caller can
        // print the second without checking.
        if (ImagemComprovante2aVia.isEmpty())
            ImagemComprovante2aVia = ImagemComprovante1aVia;
    }
    Confirmar = QtdLinhasComprovante > 0;
    // Compares the exact text, so it is narrower than TransacaoAprovada: "00" or "P1" leaves it
    // false.
    Sucesso = StatusTransacao == "0";
    Parcelas.clear();
    // Installment n is put together from three lines with the same sequence: 019-n for the date,
    // 020-n for the amount and 021-n for the text. QtdParcelas is capped, so the cast to quint16
    // follows the same limit as the receipt lines.
    if (temParcelas)
        for (int n = 1; n <= QtdParcelas; ++n)
            Parcelas.push_back({Conteudo.LeInformacao(19, quint16(n)).AsDate(),
                                Conteudo.LeInformacao(20, quint16(n)).AsFloat(),
                                Conteudo.LeInformacao(21, quint16(n)).AsString});
    const int t = TipoTransacao;
    // Type 11 gives Credito with opParcelado, 20 gives Debito with opAvista, and 40 counts as
    // debit although it is paid in installments. A type outside these ranges leaves both flags
    // false and ends as opOutras.
    Debito = (t >= 20 && t <= 25) || t == 40;
    Credito = t >= 10 && t <= 12;
    if (t == 10 || t == 20 || t == 23) {
        TipoOperacao = opAvista;
    } else if (t == 11 || t == 12 || t == 22) {
        TipoOperacao = opParcelado;
    } else if (t == 21 || t == 24 || t == 25) {
        TipoOperacao = opPreDatado;
        DataPreDatado = Conteudo.LeInformacao(24, 0).AsDate();
    } else if (t == 40) {
        TipoOperacao = opParcelado;
        ParceladoPor = pcModo1;
    } else {
        TipoOperacao = opOutras;
    }
}

// The answers' amounts are summed exactly: a double sum of many cards drifts off the cent the
// balance is compared at.
double TZEDiTEFDRespostasPendentes::TotalPago() const
{
    Dinheiro total;
    // Saque is taken off, so an answer of 100.00 that includes 20.00 of cash counts as 80.00.
    // Rounding waits until the sum is complete.
    for (const auto& r : itens_)
        total += Dinheiro::deDouble(r->ValorTotal) - Dinheiro::deDouble(r->Saque);
    return ArredondarCentavos(total).paraDouble();
}

double TZEDiTEFDRespostasPendentes::TotalDesconto() const
{
    Dinheiro total;
    // Each Desconto is subtracted from zero, so the result has the opposite sign of the stored
    // values. With no answers it is zero.
    for (const auto& r : itens_)
        total = total - Dinheiro::deDouble(r->Desconto);
    return ArredondarCentavos(total).paraDouble();
}

double TZEDiTEFDRespostasPendentes::SaldoRestante() const
{
    Dinheiro pago;
    for (const auto& r : itens_)
        if (r->OrdemPagamento == 0)
            pago += Dinheiro::deDouble(r->ValorTotal) - Dinheiro::deDouble(r->Saque) +
                    Dinheiro::deDouble(r->Desconto);
    // The paid sum is rounded before the subtraction and the difference once more after it, so
    // fractions of a cent in SaldoAPagar do not reach the caller.
    return ArredondarCentavos(Dinheiro::deDouble(SaldoAPagar) - ArredondarCentavos(pago)).paraDouble();
}
