/*
 * Adapts the base file-exchange gateway to numbered lines of its own. The constructor installs an
 * answer object of the matching type and the folder paths. Requests gain identification, a
 * capability number and sometimes a time stamp before the base class finishes them. Answers go
 * through the base conversion first, and then copies, card kind, payment form and the confirmation
 * flag are refined from their own lines.
 */
#include "tef/engine/tef_dial_scope.h"

#include "tef/engine/tef_componente.h"

bool TZEDiTEFDRespScopeGetcard::ConteudoToPropertyExtra(const TZEDiTEFLinha& linha)
{
    // Returning true marks the line as taken; other sequences and numbers are left to the base
    // class.
    if (linha.Sequencia == 0) {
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
        default:
            break;
        }
    }
    return TZEDiTEFDRespTXT::ConteudoToPropertyExtra(linha);
}

void TZEDiTEFDRespScopeGetcard::ConteudoToProperty()
{
    TZEDiTEFDRespTXT::ConteudoToProperty();
    // Values that are compared are trimmed; the copies' lines keep their blanks, which lay the
    // receipt out.
    const auto valor = [this](int id, int seq = 0) {
        return Conteudo.LeInformacao(quint16(id), quint16(seq)).AsString.trimmed();
    };
    const auto inteiro = [this](int id) {
        return QuantidadeLinhasTef(Conteudo.LeInformacao(quint16(id), 0).AsInteger());
    };
    QString vias = valor(737);
    if (vias.isEmpty())
        vias = "3";
    const bool cliente = vias == "1" || vias == "3";
    const bool estabelecimento = vias == "2" || vias == "3";
    // This block must run before the customer's one: without shop lines (714 below 1) it copies
    // the first image as the base conversion left it, and the customer's block may then replace or
    // clear that image.
    if (estabelecimento) {
        const int n = inteiro(714);
        if (n < 1) {
            ImagemComprovante2aVia = ImagemComprovante1aVia;
        } else {
            ImagemComprovante2aVia.clear();
            for (int i = 1; i <= n; ++i)
                ImagemComprovante2aVia << TirarAspasTef(Conteudo.LeInformacao(715, quint16(i)).AsString);
        }
    } else {
        ImagemComprovante2aVia.clear();
    }
    if (cliente) {
        bool reduzida = ViaClienteReduzida;
        int n = inteiro(reduzida ? 710 : 712);
        if (n == 0) {
            reduzida = !reduzida;
            n = inteiro(reduzida ? 710 : 712);
        }
        if (n > 0) {
            ImagemComprovante1aVia.clear();
            for (int i = 1; i <= n; ++i)
                ImagemComprovante1aVia
                    << TirarAspasTef(Conteudo.LeInformacao(reduzida ? 711 : 713, quint16(i)).AsString);
        }
    } else {
        ImagemComprovante1aVia.clear();
    }
    QtdLinhasComprovante = int(std::max(ImagemComprovante1aVia.size(), ImagemComprovante2aVia.size()));
    const QString tipoCartao = valor(731);
    // An absent value keeps the base flags, while one other than "1" or "2" turns both off.
    if (!tipoCartao.isEmpty()) {
        Credito = tipoCartao == "1";
        Debito = tipoCartao == "2";
    }
    const QString pagamento = valor(732);
    if (pagamento == "1") {
        TipoOperacao = opAvista;
        ParceladoPor = pcNenhum;
    } else if (pagamento == "2") {
        TipoOperacao = opParcelado;
        ParceladoPor = pcModo1;
    } else if (pagamento == "3") {
        TipoOperacao = opParcelado;
        ParceladoPor = pcModo2;
    } else if (pagamento == "4" || pagamento == "5") {
        TipoOperacao = opPreDatado;
    }
    NFCeSAT.Autorizacao = NSU;
    const QString confirmar = valor(729);
    if (!confirmar.isEmpty())
        Confirmar = confirmar == "2";
}

TZEDiTEFDDialScopeGetcard::TZEDiTEFDDialScopeGetcard(TZEDiTEFD& dono)
    : TZEDiTEFDClassTXT(dono, gpTefDialScopeGetcard, "Dial_ScopeGetcard")
{
    auto resp = std::make_unique<TZEDiTEFDRespScopeGetcard>();
    resp->TipoGP = gpTefDialScopeGetcard;
    SetResp(std::move(resp));
    SetGPExeName("/TEF_DIAL/tef_dial.exe");
    SetArqReq("/TEF_DIAL/req/intpos.001");
    SetArqResp("/TEF_DIAL/resp/intpos.001");
    SetArqSTS("/TEF_DIAL/resp/intpos.sts");
    SetArqTemp("/TEF_DIAL/req/intpos.tmp");
}

int TZEDiTEFDDialScopeGetcard::Capacidades() const
{
    // When payments are made automatically, 1 or 2 is announced if just one of withdrawal and
    // discount is supported; both or neither give 0.
    if (dono_.AutoEfetuarPagamento()) {
        if (dono_.SuportaSaque && !dono_.SuportaDesconto)
            return 1;
        if (dono_.SuportaDesconto && !dono_.SuportaSaque)
            return 2;
        return 0;
    }
    // Otherwise the abilities add up: everything on gives 1 + 2 + 4 + 8 + 16 = 31, and withdrawal
    // alone without separate copies gives 1 + 4 = 5.
    int c = (dono_.SuportaSaque ? 1 : 0) + (dono_.SuportaDesconto ? 2 : 0) + 4;
    if (SuportaViasDiferenciadas) {
        c += 8;
        if (dono_.ImprimirViaClienteReduzida)
            c += 16;
    }
    return c;
}

void TZEDiTEFDDialScopeGetcard::AdicionarIdentificacao()
{
    const TZEDiTEFDIdentificacao& id = dono_.Identificacao;
    Req.GravaInformacao(733, 0, "210");
    Req.GravaInformacao(735, 0, id.NomeAplicacao);
    Req.GravaInformacao(736, 0, id.VersaoAplicacao);
    Req.GravaInformacao(738, 0, id.RegistroCertificacao);
    Req.GravaInformacao(716, 0, !id.RazaoSocial.isEmpty() ? id.RazaoSocial : id.SoftwareHouse);
    Req.GravaInformacao(706, 0, QString::number(Capacidades()));
}

void TZEDiTEFDDialScopeGetcard::FinalizarRequisicao()
{
    VerificarIniciouRequisicao();
    // The stamp goes in before the base method finishes the request, so 5 March 2024 at 14:07:09
    // is sent as 240305140709.
    if (!Req.Conteudo.LeInformacao(22, 0).AsString.trimmed().isEmpty() &&
        QString("CRT,CHQ,ADM,CNC,CNF,NCN").split(',').contains(Req.Header))
        Req.GravaInformacao(717, 0, Req.DataHoraTransacaoComprovante.toString("yyMMddHHmmss"));
    TZEDiTEFDClassTXT::FinalizarRequisicao();
}

void TZEDiTEFDDialScopeGetcard::ProcessarResposta()
{
    // Set ahead of the base processing, so that the backup choice already follows this answer's
    // confirmation flag while it runs.
    SalvarArquivoBackup = Resp().Confirmar;
    TZEDiTEFDClassTXT::ProcessarResposta();
}
