/*
 * Works out the tax rates of a document item and writes them to the item. DefinirTributacaoItem
 * finds the partner and its state, then takes each rate from the product, the text of its tax code
 * or the state's row. Outgoing documents read a customer and others a supplier; both branches fill
 * the same text variables, which become numbers only at the end. On the way it can also update the
 * product's row and the session's price list. VerificarItensPorEstado stands apart and only
 * queries saved items.
 */
#include "core/documents/tributacao_item.h"

#include "core/config/config_flags.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/db/statement_routines.h"
#include "core/documents/movement_writers.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/session/sessao.h"
#include "core/text/conversoes.h"
#include "platform/sql/dataset.h"

QString& TabelaPrecoCliente = SessaoDoPrograma.sessao.TabelaPrecoCliente;

namespace {

// Matching is by exact text, accents included. A type not in this list, "Compra" among them, is
// treated as incoming and its partner is looked up as a supplier.
const QStringList TiposSaidaTributacao = {"Venda",
                                          "Venda Consignada",
                                          "Locação",
                                          "Desenvolvimento",
                                          "Pedido Cliente",
                                          "Saída Interna",
                                          "Devolução do Cliente",
                                          "Pré-Pedido",
                                          "Nova Versão",
                                          "Transferência Saída",
                                          "Orçamento",
                                          "Perdas",
                                          "Ordem de Serviço",
                                          "Adesão"};

// Accepts either decimal mark: "18.5" is turned into "18,5" before conversion.
double NumeroTributacao(const QString& texto)
{
    return TextoParaValor(QString(texto).replace('.', ','));
}

// The ICMS rate "(...)" and the reduction "[...]" of a tax code's text; nothing when the code
// is unknown ("[-](-)").
struct TextoTributo
{
    // Stays false for a blank or unknown code, which lets callers tell "no such code" from a code
    // whose rate is 0.
    bool existe = false;
    QString icms, reducao;
};

TextoTributo LerTributo(const QString& empresa, const QString& codigo)
{
    TextoTributo t;
    if (codigo.trimmed().isEmpty())
        return t;
    const QString texto = TributoTexto(empresa, codigo);
    // For "[33.33](18)" the second character is not a dash, so reducao becomes 33.33 and icms 18.
    // A text without the brackets yields empty strings, while existe is still true.
    if (texto.mid(1, 1) == "-")
        return t;
    t.existe = true;
    t.reducao = texto.section('[', 1).section(']', 0, 0);
    t.icms = texto.section('(', 1).section(')', 0, 0);
    return t;
}

void AvisoTributacao(bool avisar, const QString& texto)
{
    if (avisar)
        MostrarMensagem(NomeUsuario + texto, "Atenção", "OK", {.cor = Amarelo});
}

} // namespace

// recno matters only when destino is null, and the unnamed flag is ignored. Product repairs and
// the change of TabelaPrecoCliente happen whichever target receives the rates.
TributacaoItem DefinirTributacaoItem(const QString& recno, const QString& empresa, const QString& codigo,
                                     const QString& cliente, const QString& tipoDocumento, Dataset* destino,
                                     bool comIcms, bool, bool avisar)
{
    TributacaoItem r;
    if (!comIcms)
        return r;
    Connection* rede = ConexaoRede();
    Dataset cfg(rede);
    AbrirSql(cfg, rede,
             "select cfopnfcecab,nfcencmpadraovenda,nfcecstpadraovenda,siglaestado from empresa inner join "
             "configfiscal on configfiscal.id_empresa=empresa.recno where empresa.descricao=" +
                 ColocarAspas(empresa));
    const QString ncmPadrao = TextoCampo(cfg, "nfcencmpadraovenda").remove(' ');
    const QString cstPadrao = TextoCampo(cfg, "nfcecstpadraovenda");
    const QString siglaEmpresa = BuscarCampo("empresa", rede, "descricao", empresa, "siglaestado");
    const bool saida = TiposSaidaTributacao.contains(tipoDocumento);
    // Quotes, pre-orders and new versions number their items in LucroPresumido: the number
    // the item got when it was inserted stays, and no presumed profit is written over it.
    const bool orcamento =
        tipoDocumento == "Orçamento" || tipoDocumento == "Pré-Pedido" || tipoDocumento == "Nova Versão";

    QString estadoParceiro;
    bool consumidorFinal = false;
    if (saida) {
        Dataset p(rede);
        if (LocalizarRegistro(p, rede, "cliente", "fantasia", cliente,
                              "recno,preco,Estado,cgc,cpf,contribuinte,inscricaoestadual")) {
            estadoParceiro = p.fieldByName("Estado").asString();
            // The price list changes only when the customer is found; otherwise the one already in
            // the session stays.
            TabelaPrecoCliente = p.fieldByName("preco").asString();
            // An alphanumeric CNPJ keeps its fourteen places.
            QString documento = CnpjSemMascara(p.fieldByName("cgc").asString());
            if (documento.isEmpty())
                documento = SomenteNumeros(p.fieldByName("cpf").asString());
            const QString contribuinte = p.fieldByName("contribuinte").asString().trimmed();
            const bool semIe = SomenteNumeros(p.fieldByName("inscricaoestadual").asString()).isEmpty();
            // A final consumer here is a customer whose contribuinte is "F" or blank and who has
            // either an 11-digit CPF, or a 14-place CNPJ with no digits in the state registration:
            // "ISENTO" counts as none. A company with a registration number is not one, even when
            // marked "F".
            consumidorFinal = (contribuinte == "F" || contribuinte.isEmpty()) &&
                              (documento.size() == 11 || (documento.size() == 14 && semIe));
        }
    } else {
        estadoParceiro = BuscarCampo("fornec", rede, "fantasia", cliente, "estado");
    }

    Dataset estado(rede);
    // The partner's state is matched by description, while the company's is kept as a code; hence
    // the search by descricao here and the comparison by codigo below.
    const bool estadoExiste =
        LocalizarRegistro(estado, rede, "estado", "descricao", estadoParceiro,
                          "recno,codigo,IcmsSubstituicao,MargemLucroPresumida,icmsvenda,"
                          "icmscompra");
    QString interestadual;
    // Only a sale to a final consumer in another state gets this rate, read from the company's own
    // state row. On incoming documents consumidorFinal stays false, so the text stays empty.
    if (consumidorFinal && estadoExiste && estado.fieldByName("codigo").asString() != siglaEmpresa)
        interestadual = BuscarCampo("estado", rede, "codigo", siglaEmpresa, "picmsinter");
    // Replaces only rates that come from a tax code; a rate set on the product or taken from the
    // state's icmsvenda does not pass through here.
    const auto icmsOuInterestadual = [&](const QString& texto) {
        return !interestadual.isEmpty() ? interestadual : texto;
    };
    const QString semEstado =
        " o estado [ " + estadoParceiro + " ] não está cadastrado, não posso definir ICMS verifique !!!";

    QString icms = "0", st = "0", mva = "0", reducao = "0", lucro = "0";
    const bool simples = ConfigAtiva("empresasimplesnacional", empresa);
    if (saida) {
        Dataset p1(rede);
        LocalizarRegistro(p1, rede, "estoque", "codigo;empresa", codigo + ";" + empresa,
                          "tributariasimples,CobrarIcmsSN,CobrarIcms,mva,CobrarIcmsSubstituicao,"
                          "reducaoicmssubstituicao,ncm,tipoproduto");
        const QString ncm = TextoCampo(p1, "ncm").trimmed();
        // The NCM is replaced only for tipoproduto "produto", when its length is not 8 and the
        // company has a default. The update reaches the product itself, so later documents see it
        // too.
        if (TextoCampo(p1, "tipoproduto").toLower() == "produto" && ncm.size() != 8 && !ncmPadrao.isEmpty())
            ExecutaSql("update estoque set ncm=" + ColocarAspas(ncmPadrao) +
                           " where empresa=" + ColocarAspas(empresa) + " and codigo=" + ColocarAspas(codigo),
                       rede);
        const bool cobraSt = TextoCampo(p1, "CobrarIcmsSubstituicao") == "T";
        if (cobraSt)
            st = TextoCampo(p1, "reducaoicmssubstituicao");
        if (estadoExiste) {
            const double stEstado = estado.fieldByName("IcmsSubstituicao").asFloat();
            if (cobraSt && NumeroTributacao(st) == 0 && stEstado == 0)
                AvisoTributacao(avisar, " o Icms substituição do estado [ " + estadoParceiro +
                                            " ] está zerado verifique !!!");
            // The product's own figure wins and the state's fills in for 0: product 7 stays 7,
            // product 0 with state 12 gives 12. The warning above is for both being 0.
            if (cobraSt && NumeroTributacao(st) == 0)
                st = estado.fieldByName("IcmsSubstituicao").asString();
            if (!orcamento)
                lucro = estado.fieldByName("MargemLucroPresumida").asString();
        }
        const QString csosn = TextoCampo(p1, "tributariasimples").trimmed();
        // Which flag counts depends on the CSOSN: with one filled in it is CobrarIcmsSN, without
        // it CobrarIcms. If that flag is not "T", ICMS, margin and base reduction all stay 0.
        if ((TextoCampo(p1, "CobrarIcms") == "T" && csosn.isEmpty()) ||
            (TextoCampo(p1, "CobrarIcmsSN") == "T" && !csosn.isEmpty())) {
            if (ConfigAtiva("icmsvendaestadocliente", empresa) && !estadoExiste)
                AvisoTributacao(avisar, semEstado);
            Dataset p2(rede);
            LocalizarRegistro(p2, rede, "estoque", "codigo;empresa", codigo + ";" + empresa,
                              "tributariasimples,CobrarIcmsSN,tributaria,mva,icms,reducaobase");
            mva = TextoCampo(p2, "mva");
            icms = TextoCampo(p2, "icms");
            reducao = TextoCampo(p2, "reducaobase");
            QString cst = TextoCampo(p2, "tributaria").trimmed();
            // An empty CST takes the company's default, both for this item and permanently on the
            // product.
            if (cst.isEmpty() && !cstPadrao.trimmed().isEmpty()) {
                cst = cstPadrao;
                ExecutaSql("update estoque set tributaria=" + ColocarAspas(cstPadrao) + " where empresa=" +
                               ColocarAspas(empresa) + " and codigo=" + ColocarAspas(codigo),
                           rede);
            }
            const TextoTributo pelaCst = LerTributo(empresa, cst);
            const TextoTributo peloSimples = LerTributo(empresa, !csosn.isEmpty() ? csosn : cst);
            // The product's own ICMS comes first; at 0, a company outside the Simples takes the
            // CST's rate. With CST text "[0](18)" that is 18, or 12 if an interstate rate of 12
            // applies.
            if (NumeroTributacao(icms) == 0 && csosn.isEmpty() && !simples && !cst.isEmpty() &&
                pelaCst.existe)
                icms = icmsOuInterestadual(pelaCst.icms);
            if (NumeroTributacao(reducao) == 0)
                reducao = simples ? peloSimples.reducao : pelaCst.reducao;
            // Still 0, so the next source is tried. A Simples company relies on the CSOSN, or the
            // CST when there is none, and may end at 0. Others try the CST, which the test above
            // skips when a CSOSN is filled in, and then the state's icmsvenda.
            if (NumeroTributacao(icms) == 0) {
                if (simples) {
                    if (peloSimples.existe)
                        icms = icmsOuInterestadual(peloSimples.icms);
                } else {
                    if (!cst.isEmpty() && pelaCst.existe)
                        icms = icmsOuInterestadual(pelaCst.icms);
                    if (NumeroTributacao(icms) == 0) {
                        if (estadoExiste)
                            icms = estado.fieldByName("icmsvenda").asString();
                        else
                            AvisoTributacao(avisar, semEstado);
                    }
                }
            }
        }
    } else {
        if (estadoExiste) {
            if (estado.fieldByName("icmscompra").asFloat() > 0)
                icms = estado.fieldByName("icmscompra").asString();
            else
                AvisoTributacao(avisar, " o Icms de compra do estado [ " + estadoParceiro +
                                            " ] está zerado verifique !!!");
        } else {
            AvisoTributacao(avisar, semEstado);
        }
        if (tipoDocumento == "Compra") {
            Dataset p2(rede);
            LocalizarRegistro(p2, rede, "estoque", "codigo;empresa", codigo + ";" + empresa,
                              "tributariasimples,CobrarIcmsSN,tributaria,mva,icms,reducaobase");
            mva = TextoCampo(p2, "mva");
            icms = TextoCampo(p2, "icms");
            reducao = TextoCampo(p2, "reducaobase");
            if (NumeroTributacao(reducao) == 0) {
                const QString csosn = TextoCampo(p2, "tributariasimples").trimmed();
                const QString cst = TextoCampo(p2, "tributaria").trimmed();
                reducao = LerTributo(empresa, simples && !csosn.isEmpty() ? csosn : cst).reducao;
            }
        }
    }

    r.icmsSubstituicao = NumeroTributacao(st);
    r.lucroPresumido = orcamento ? 0 : NumeroTributacao(lucro);
    r.icms = NumeroTributacao(icms);
    r.mva = NumeroTributacao(mva);
    r.reducaoBase = NumeroTributacao(reducao);
    // The dataset only receives field values here; posting it is left to the caller.
    if (destino) {
        destino->fieldByName("IcmsSubstituicao").setAsFloat(r.icmsSubstituicao);
        if (!orcamento)
            destino->fieldByName("LucroPresumido").setAsFloat(r.lucroPresumido);
        destino->fieldByName("Icms").setAsFloat(r.icms);
        destino->fieldByName("mva").setAsFloat(r.mva);
        destino->fieldByName("ReducaoBase").setAsFloat(r.reducaoBase);
    } else {
        // For quotes LucroPresumido is left out of the statement altogether, since writing even 0
        // would erase the item's number.
        ExecutaSql("update vendadet set IcmsSubstituicao=" + ValorSql(r.icmsSubstituicao) + "," +
                       (orcamento ? QString() : "LucroPresumido=" + ValorSql(r.lucroPresumido) + ",") +
                       "Icms=" + ValorSql(r.icms) + ",mva=" + ValorSql(r.mva) +
                       ",ReducaoBase=" + ValorSql(r.reducaoBase) + " where recno=" + ColocarAspas(recno),
                   rede, true);
    }
    return r;
}

// A number containing "OS" anywhere selects osdet, otherwise vendadet. One matching row settles
// the answer, hence limit 1; the state is trimmed and uppercased, so " ba" matches.
bool VerificarItensPorEstado(const QString& empresa, const QString& numero)
{
    const QString itens = numero.contains("OS") ? "osdet" : "vendadet";
    // The company's state is compared as a value: an empty state is no state, and never Bahia.
    return !PrimeiroCampoSql("select i.recno from " + itens +
                                 " i inner join estoque e on e.empresa=i.empresa and e.codigo=i.codigo "
                                 "inner join empresa m on m.descricao=i.empresa where i.empresa=" +
                                 ColocarAspas(empresa) + " and i.numero=" + ColocarAspas(numero) +
                                 " and e.tipoproduto='Serviço' and upper(trim(m.siglaestado))='BA' limit 1",
                             ConexaoRede())
                .isEmpty();
}
