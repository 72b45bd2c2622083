#include "fiscal/nfse/engine/excecoes.h"
#include "fiscal/nfse/engine/utilitarios.h"
#include "fiscal/nfse/providers/abrasf2x_comum.h"
#include "fiscal/nfse/providers/abrasf_comum.h"

// EReceita: the ABRASF 2.x layout whose provider substitutes an NFS-e ("SubstituirNFSe": the
// cancellation signed, then the RPS on its identifier and the substitution whole): a lote naming
// the NFS-e it replaces ("NumeroNfseSubstituida") goes through the synchronous road as that
// substitution and is refused by the lote send. Its synchronous replies come with "&lt;" and
// "&gt;" escaped twice, which are repaired; it answers no NFS-e query; "E92" is a lote in process.

namespace {

const QString kSubstituidaEReceita = QStringLiteral("NumeroNfseSubstituida");

// "&" escaped once more, then the twice-escaped markup brought back to once.
QString repararEReceita(const QString& texto)
{
    QString r = texto;
    r.replace(QLatin1Char('&'), QStringLiteral("&amp;"));
    r.replace(QStringLiteral("&amp;amp;"), QStringLiteral("&amp;"));
    r.replace(QStringLiteral("&amp;lt;"), QStringLiteral("&lt;"));
    r.replace(QStringLiteral("&amp;gt;"), QStringLiteral("&gt;"));
    return r;
}

// What the lote send reads of a synchronous reply (its NFS-e, for the print pointer files): the
// escaped content repaired, as the synchronous road answers it; the reply itself is logged and
// answered as it came.
QString conteudoEnvioEReceita(TznCustomNFSe&, TznItemDescrito& item, const QString& resposta)
{
    const QString conteudo = ExtrairConteudoEscapado(resposta);
    const bool sincrono = dynamic_cast<TznCollectionItem&>(item)
                              .Parametros()
                              .GetParamValue(QStringLiteral("EnvioSincrono"))
                              .trimmed()
                              .compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0;
    return sincrono ? repararEReceita(conteudo) : conteudo;
}

// The 2.x synchronous road whose reply, once unescaped, is repaired before it is read for its
// errors and its NFS-e.
TznDescricaoOperacao sincronoReparadoEReceita()
{
    TznDescricaoOperacao d =
        OperacaoDoLayout(QStringLiteral("ABRASF22"), QStringLiteral("EnviarSincrono_ViaProxy"));
    d.extrairRetorno = [](TznCustomNFSe&, TznItemDescrito&, const QString& texto) {
        return repararEReceita(texto);
    };
    return d;
}

// The synchronous road: a lote naming a replaced NFS-e is that NFS-e's substitution (its reply as
// it came); any other goes as the 2.x road sends it, its reply repaired.
class TznEnviarSincronoProxyEReceita : public TznCollectionItem
{
public:
    TznEnviarSincronoProxyEReceita() : proxy_(CriarItemProxy(sincronoReparadoEReceita()))
    {
        proxy_->Inicializar();
    }
    QString NomeClasse() const override { return QStringLiteral("TznEnviarSincrono_ProxyNFSeEReceita"); }
    void RegisterParams() override
    {
        for (int i = 0; i < proxy_->Parametros().ParamCount(); ++i)
            Parametros().RegisterParam(proxy_->Parametros().GetParamLine(i).section(QLatin1Char('='), 0, 0));
    }
    void Execute(TznCustomNFSe& c) override
    {
        const QString xml = Parametros().GetParamValue(QStringLiteral("XML"));
        if (xml.contains(kSubstituidaEReceita, Qt::CaseInsensitive)) {
            TznParams& p = c.ObterItem(QStringLiteral("SubstituirNFSe")).Parametros();
            p.SetParamValue(QStringLiteral("XML"), xml);
            p.SetParamValue(QStringLiteral("NumeroNFSe"), ExtrairValorTag(kSubstituidaEReceita, xml));
            SetResponse(c.ExecutarComando(QStringLiteral("SubstituirNFSe")));
            return;
        }
        for (int i = 0; i < proxy_->Parametros().ParamCount(); ++i) {
            const QString nome = proxy_->Parametros().GetParamLine(i).section(QLatin1Char('='), 0, 0);
            proxy_->Parametros().SetParamValue(nome, Parametros().GetParamValue(nome));
        }
        proxy_->Execute(c);
        SetResponse(proxy_->Response());
    }

private:
    std::unique_ptr<TznCollectionItem> proxy_;
};

} // namespace

TznDescricaoLayout LayoutEReceita()
{
    TznDescricaoLayout l;
    l.nome = QStringLiteral("EReceita");
    l.base = QStringLiteral("ABRASF22");
    auto& ops = l.operacoes;

    TznDescricaoOperacao envio = OperacaoEnvioLoteAbrasf22();
    envio.conteudoRetorno = &conteudoEnvioEReceita;
    ops.push_back(OperacaoEnvioLoteSincronoDescrito(envio, QStringLiteral("GerarNfse")));

    // The NFS-e queries the provider does not answer.
    auto prestado = OperacaoAbrasf("ConsultarNFSeServicoPrestado", TznTipoItem::Recusado);
    prestado.recusa = TznRecusa::SincronoInexistente;
    prestado.mensagem = QStringLiteral("Consulta de NFS-e não disponível para este padrão");
    ops.push_back(prestado);
    auto nota = prestado;
    nota.apelido = "ConsultarNota_ViaProxy";
    nota.parametros = QStringList{"NumeroNota", "Extras"};
    ops.push_back(nota);

    // The municipality always the city's, the code "2" when none is given; the lote's element
    // naming the replaced NFS-e taken out first.
    auto substituir = OperacaoAbrasf("SubstituirNFSe", TznTipoItem::Proprio);
    const TznDescricaoOperacao base = OperacaoSubstituicaoAbrasf2x(
        QStringLiteral("2"), false, QStringLiteral("SubstituirNfse"), &AssinarSubstituicaoPorRps);
    substituir.parametros = base.parametros;
    substituir.fabrica = [base] { return CriarItemReescrito(base.fabrica(), &SemNumeroNfseSubstituida, {}); };
    ops.push_back(substituir);

    auto enviar = OperacaoAbrasf("Enviar_ViaProxy", TznTipoItem::Herdar);
    enviar.prepararEnvio = [](TznCustomNFSe&, TznItemDescrito&, const QString& xml) {
        if (xml.contains(kSubstituidaEReceita, Qt::CaseInsensitive))
            Lancar<EznNFSeOperacaoIndisponivelException>(
                QStringLiteral("Substituição de NFSe disponível apenas pelo método de envio síncrono."));
        return xml;
    };
    ops.push_back(enviar);

    auto sincrono = OperacaoAbrasf("EnviarSincrono_ViaProxy", TznTipoItem::Proprio);
    sincrono.parametros = QStringList{"XML", "Extras", "EnvioSincrono"};
    sincrono.fabrica = [] { return std::make_unique<TznEnviarSincronoProxyEReceita>(); };
    ops.push_back(sincrono);

    auto lote = OperacaoAbrasf("ConsultarLote_ViaProxy", TznTipoItem::Herdar);
    lote.errosEmProcessamento = QStringList{"E92"};
    ops.push_back(lote);
    return l;
}
