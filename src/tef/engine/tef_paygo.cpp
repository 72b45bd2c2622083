/*
 * Turns the answer file of the PayGo program into payment fields and adds PayGo's own lines to
 * each request. The answer class lets its base read the common fields, then refines receipts, card
 * kind, instalment mode and the confirmation flag; the network code is looked up in a table for
 * the fiscal card group. The gateway class installs that answer class when built, may switch its
 * folders before the base initialises, and otherwise extends the base's steps for identifying,
 * ending a request and processing the answer.
 */
#include "tef/engine/tef_paygo.h"

#include "tef/engine/tef_componente.h"
#include "tef/engine/tef_redes_paygo.h"

#include <QDir>
#include <algorithm>

namespace {

// A receipt copy PayGo keeps in its own numbered lines: `n` values of `identificacao`, each
// with one leading and one trailing double quote dropped.
QStringList LinhasNumeradasPayGo(TZEDiTEFArquivo& conteudo, quint16 identificacao, int n)
{
    QStringList linhas;
    for (int i = 1; i <= n; ++i)
        linhas << TirarAspasTef(conteudo.LeInformacao(identificacao, quint16(i)).AsString);
    return linhas;
}
} // namespace

void TZEDiTEFDRespPayGo::ConteudoToProperty()
{
    // The base goes first because its receipt image and flags are what remains wherever PayGo's
    // own lines are absent.
    TZEDiTEFDRespTXT::ConteudoToProperty();
    QString modo = Conteudo.LeInformacao(737, 0).AsString.trimmed();
    if (modo.isEmpty())
        modo = "3";
    const bool viaCliente = modo == "1" || modo == "3";
    const bool viaEstabelecimento = modo == "2" || modo == "3";

    if (viaEstabelecimento) {
        const int n = QuantidadeLinhasTef(Conteudo.LeInformacao(714, 0).AsInteger());
        // With no merchant lines this copy takes the first image as the base left it, so this
        // block must precede the customer's, which may replace or clear that image.
        ImagemComprovante2aVia = n < 1 ? ImagemComprovante1aVia : LinhasNumeradasPayGo(Conteudo, 715, n);
    } else {
        ImagemComprovante2aVia.clear();
    }

    if (viaCliente) {
        // The preferred kind of customer receipt is tried first and the other one when its count
        // is 0. If both counts are 0 the base's image stays.
        bool reduzida = ViaClienteReduzida;
        int n = QuantidadeLinhasTef(Conteudo.LeInformacao(reduzida ? 710 : 712, 0).AsInteger());
        if (n == 0) {
            reduzida = !reduzida;
            n = QuantidadeLinhasTef(Conteudo.LeInformacao(reduzida ? 710 : 712, 0).AsInteger());
        }
        if (n > 0)
            ImagemComprovante1aVia = LinhasNumeradasPayGo(Conteudo, reduzida ? 711 : 713, n);
    } else {
        ImagemComprovante1aVia.clear();
    }
    QtdLinhasComprovante = int(std::max(ImagemComprovante1aVia.size(), ImagemComprovante2aVia.size()));

    const QString tipoCartao = Conteudo.LeInformacao(731, 0).AsString.trimmed();
    // A missing line keeps the base's flags, while a present one sets both: "1" gives credit
    // without debit, and "3" clears the two.
    if (!tipoCartao.isEmpty()) {
        Credito = tipoCartao == "1";
        Debito = tipoCartao == "2";
    }
    const QString financiamento = Conteudo.LeInformacao(732, 0).AsString.trimmed();
    if (financiamento == "1") {
        TipoOperacao = opAvista;
        ParceladoPor = pcNenhum;
    } else if (financiamento == "2" || financiamento == "3") {
        TipoOperacao = opParcelado;
        ParceladoPor = financiamento == "2" ? pcModo1 : pcModo2;
    } else if (financiamento == "4" || financiamento == "5") {
        TipoOperacao = opPreDatado;
    }
    NFCeSAT.Autorizacao = NSU;
    const QString confirmacao = Conteudo.LeInformacao(729, 0).AsString.trimmed();
    // "2" asks for confirmation and any other text turns it off; a missing line keeps the base's
    // value. ProcessarResposta takes the backup setting from this flag.
    if (!confirmacao.isEmpty())
        Confirmar = confirmacao == "2";
}

bool TZEDiTEFDRespPayGo::ConteudoToPropertyExtra(const TZEDiTEFLinha& linha)
{
    const QString& v = linha.Informacao.AsString;
    switch (linha.Identificacao) {
    case 707:
        ValorOriginal = linha.Informacao.AsFloat();
        return true;
    case 708:
        Saque = linha.Informacao.AsFloat();
        return true;
    case 709:
        Desconto = linha.Informacao.AsFloat();
        return true;
    case 727:
        TaxaServico = linha.Informacao.AsFloat();
        return true;
    case 739: {
        CodigoRedeAutorizada = v;
        // The raw code is stored first, so a network that the table lacks still leaves its code
        // here; a match replaces it.
        NFCeSAT.CodCredenciadora = v;
        // Code 000 is a network of its own (VISANET), whose CNPJ the fiscal card group needs
        // as much as any other's.
        bool ok = false;
        const int codigo = v.trimmed().toInt(&ok);
        // A failed conversion also yields 0, so `ok` is what tells unreadable text from the real
        // code 000.
        if (ok && codigo >= 0) {
            if (const TZEDiTEFPayGoRede* rede = TabelaRedesPayGo().BuscarPorCodigo(codigo)) {
                NFCeSAT.Bandeira = rede->NomePayGoIP;
                NFCeSAT.CNPJCredenciadora = rede->CNPJ;
                NFCeSAT.CodCredenciadora = rede->CodigoSATTexto();
            }
        }
        return true;
    }
    case 740:
        BIN = v;
        NFCeSAT.UltimosQuatroDigitos = v.right(4);
        return true;
    case 741:
        NFCeSAT.DonoCartao = v;
        return true;
    case 747:
        NFCeSAT.DataExpiracao = v;
        return true;
    case 748:
        NomeAdministradora = v;
        NFCeSAT.Bandeira = v;
        return true;
    default:
        return TZEDiTEFDRespTXT::ConteudoToPropertyExtra(linha);
    }
}

TZEDiTEFDPayGo::TZEDiTEFDPayGo(TZEDiTEFD& dono, const DescricaoGerenciadorArquivos& d)
    : TZEDiTEFDClassTXT(dono, d.tipo, d.nome), pastaPadrao_(d.requisicao)
{
    auto resp = std::make_unique<TZEDiTEFDRespPayGo>();
    resp->TipoGP = gpPayGo;
    SetResp(std::move(resp));
}

// An installation with no PayGo folders but with the Dial gateway's uses the latter, unless
// the folders were set by the shop.
void TZEDiTEFDPayGo::Inicializar()
{
    if (inicializado_)
        return;
    const QString raiz = QDir::rootPath();
    // A request path still equal to the default marks untouched settings. The four file paths and
    // the program change together, so one program's folders serve the whole exchange, and they
    // must be final before the base initialises.
    if (ArqReq() == pastaPadrao_ && !QDir(raiz + "PAYGO/REQ").exists() &&
        QDir(raiz + "TEF_DIAL/req").exists()) {
        SetArqReq(raiz + "TEF_DIAL/req/intpos.001");
        SetArqResp(raiz + "TEF_DIAL/resp/intpos.001");
        SetArqSTS(raiz + "TEF_DIAL/resp/intpos.sts");
        SetArqTemp(raiz + "TEF_DIAL/req/intpos.tmp");
        SetGPExeName(raiz + "TEF_DIAL/tef_dial.exe");
    }
    TZEDiTEFDClassTXT::Inicializar();
}

// Adds up one flag per ability. With the class defaults plus withdrawal and discount the sum is 4
// + 1 + 2 + 8 + 128 = 143, and printing the reduced customer copy makes it 159.
int TZEDiTEFDPayGo::Capacidades() const
{
    // In this mode the other abilities are left out: withdrawal alone gives 5, discount alone 6,
    // and both or neither 4.
    if (dono_.AutoEfetuarPagamento()) {
        if (dono_.SuportaSaque && !dono_.SuportaDesconto)
            return 5;
        if (dono_.SuportaDesconto && !dono_.SuportaSaque)
            return 6;
        return 4;
    }
    int c = 4;
    if (dono_.SuportaSaque)
        c += 1;
    if (dono_.SuportaDesconto)
        c += 2;
    if (SuportaViasDiferenciadas) {
        c += 8;
        if (dono_.ImprimirViaClienteReduzida)
            c += 16;
    }
    if (SuportaReajusteValor)
        c += 96;
    if (SuportaNSUEstendido)
        c += 128;
    return c;
}

void TZEDiTEFDPayGo::AdicionarIdentificacao()
{
    const TZEDiTEFDIdentificacao& id = dono_.Identificacao;
    Req.GravaInformacao(733, 0, "225");
    if (!id.NomeAplicacao.isEmpty())
        Req.GravaInformacao(735, 0, id.NomeAplicacao);
    if (!id.VersaoAplicacao.isEmpty())
        Req.GravaInformacao(736, 0, id.VersaoAplicacao);
    if (!id.RegistroCertificacao.isEmpty())
        Req.GravaInformacao(738, 0, id.RegistroCertificacao);
    if (!id.RazaoSocial.isEmpty())
        Req.GravaInformacao(716, 0, id.RazaoSocial);
    else if (!id.SoftwareHouse.isEmpty())
        Req.GravaInformacao(716, 0, id.SoftwareHouse);
    Req.GravaInformacao(706, 0, QString::number(Capacidades()));
}

void TZEDiTEFDPayGo::FinalizarRequisicao()
{
    // The extra lines have to be in the request before the base ends it, hence the base call at
    // the end.
    VerificarIniciouRequisicao();
    const QString cabecalhos = "CRT,CHQ,ADM,CNC,CNF,NCN";
    if (!Req.Conteudo.LeInformacao(22, 0).AsString.trimmed().isEmpty() && cabecalhos.contains(Req.Header))
        Req.GravaInformacao(717, 0, Req.DataHoraTransacaoComprovante.toString("yyMMddHHmmss"));
    if (QString("CRT,ADM,CNC").contains(Req.Header))
        Req.GravaInformacao(725, 0, "ZEDiTEFDPayGo 1.0.2");
    TZEDiTEFDClassTXT::FinalizarRequisicao();
}

void TZEDiTEFDPayGo::ProcessarResposta()
{
    // Set again for each answer and before the base processes it, so an answer that needs no
    // confirmation does not leave the setting off for the next one.
    SalvarArquivoBackup = Resp().Confirmar;
    TZEDiTEFDClassTXT::ProcessarResposta();
}
