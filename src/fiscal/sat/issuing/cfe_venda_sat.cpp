#include "fiscal/sat/issuing/cfe_venda_sat.h"

#include "core/db/activity_log.h"
#include "core/db/qv_db.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/session/variaveis_estado.h"
#include "core/text/conversoes.h"
#include "fiscal/nfe/ibpt/ibptax.h"
#include "fiscal/sat/document/cfe.h"
#include "platform/sql/connection.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace {

using cfe::Currency;

double NumeroDoBancoSat(const QString& texto)
{
    bool ok = false;
    const double v = texto.trimmed().toDouble(&ok);
    return ok ? v : TextoParaValor(texto);
}

struct LinhaSat
{
    const ResultSet* r = nullptr;
    size_t i = 0;
    QString operator()(const char* coluna) const
    {
        const QString nome = QString::fromLatin1(coluna);
        for (size_t c = 0; c < r->columns.size(); ++c)
            if (r->columns[c].name.compare(nome, Qt::CaseInsensitive) == 0)
                return r->rows[i][c].value_or(QString());
        return {};
    }
    // The server writes numbers with a point; a stored text with a decimal comma (typed values kept
    // as text) reads as the screens read it.
    double valor(const char* coluna) const { return NumeroDoBancoSat((*this)(coluna)); }
};

Currency ValorSat(double v)
{
    return dfe::Decimal(QString::number(v, 'f', 4).toStdString());
}

// The CF-e rounding of the approximate tax: two decimals, halves to even (a half judged on the
// decimal value, not on its nearest binary fraction).
double ArredondarParSat(double v)
{
    const double centavos = v * 100;
    const double baixo = std::floor(centavos);
    const double fracao = centavos - baixo;
    if (std::abs(fracao - 0.5) < 1e-7)
        return (std::fmod(baixo, 2) == 0 ? baixo : baixo + 1) / 100;
    return std::round(centavos) / 100;
}

// A real read from the database as the exact decimal it was typed as (ten places).
Currency DecimalDoRealSat(double v)
{
    return std::isfinite(v) ? Currency::ler(QString::number(v, 'f', 10).toStdString()).value_or(Currency())
                            : Currency();
}

// The device values an item at its gross (the quantity and unit price as written, to four and to
// two places, or three under truncation, multiplied and rounded or truncated to the cent by the
// item's rule) less `vDesc` plus `vOutro`. The difference between that gross and the item's total
// goes whole to one of the two, so the CF-e's item is what the customer pays for it: a discount
// taken from the unrounded product lost a cent under truncation, a unit price of three places
// written with two lost the cents of the quantity, and a surcharge left out made the CF-e declare
// less than was paid (the device then tells change that was never given).
std::pair<Currency, Currency> DiferencaDoItemSat(double qtde, double preco, double total, bool truncar)
{
    const Currency q = DecimalDoRealSat(qtde).arredondado(4);
    const Currency unitario = DecimalDoRealSat(preco).arredondado(truncar ? 3 : 2);
    const Currency produto = q * unitario;
    Currency bruto = produto.arredondado(2);
    if (truncar && bruto > produto && produto.positivo())
        bruto = bruto - Currency::deUnidades(1, 2);
    const Currency pago = DecimalDoRealSat(total).arredondado(2);
    if (bruto > pago)
        return {bruto - pago, Currency()};
    return {Currency(), pago - bruto};
}

// A value inside a LIKE pattern matches itself only: its wildcards are escaped.
QString EscaparCuringaSat(QString texto)
{
    return texto.replace('\\', QStringLiteral("\\\\"))
        .replace('%', QStringLiteral("\\%"))
        .replace('_', QStringLiteral("\\_"));
}

TpcnCodigoMP MeioPagamentoSat(const QString& tipo)
{
    const QString t = tipo.toUpper();
    static const std::pair<const char*, TpcnCodigoMP> meios[] = {
        {"CRÉDITO", mpCartaodeCredito},
        {"DÉBITO", mpCartaodeDebito},
        {"OUTRAS", mpOutros},
        // The payment forms' registry offers its "other" type as "OUTROS": it is no cash.
        {"OUTROS", mpOutros},
        {"CHEQUE", mpCheque},
        {"CRÉDITO LOJA", mpCreditoLoja},
        {"VALE ALIMENTAÇÃO", mpValeAlimentacao},
        {"VALE REFEIÇÃO", mpValeRefeicao},
        {"VALE PRESENTE", mpValePresente},
        {"VALE COMBUSTÍVEL", mpValeCombustivel},
    };
    for (const auto& [nome, meio] : meios)
        if (t == QString::fromUtf8(nome))
            return meio;
    return mpDinheiro;
}

// Foreign goods by the origin digit of the tax situation (imported directly or bought here,
// with or without a national similar).
bool ImportadoPelaOrigemSat(const QString& sittrib)
{
    const QString origem = sittrib.trimmed().left(1);
    return !origem.isEmpty() && QStringLiteral("1267").contains(origem);
}

void PararMontagemSat(const QString& texto)
{
    MostrarMensagem(NomeUsuario + texto, "Atenção", "OK", {.cor = Vermelho});
}

// The header of the document: by its recno when given, else by number and company.
QString FiltroCabecalhoSat(const DocumentoSat& doc)
{
    return doc.registro.trimmed().isEmpty()
               ? "numero=" + ColocarAspas(doc.numero) + " and empresa=" + ColocarAspas(doc.empresa)
               : "recno=" + ColocarAspas(doc.registro.trimmed());
}

// The consumer's tax number kept on the header's `destinatario`, as the NFC-e keeps it; the column
// also holds a recipient's trade name or a bracketed return number on other documents, which are
// no tax number.
QString CpfGuardadoSat(const QString& destinatario)
{
    const QString d = destinatario.trimmed();
    static const QRegularExpression numero(QStringLiteral("^(\\d{11}|\\d{14})$"));
    return numero.match(d).hasMatch() ? d : QString();
}

} // namespace

void GuardarCpfDigitadoSat(const DocumentoSat& doc)
{
    const QString digitos = SomenteNumeros(doc.cpfDigitado);
    if (digitos.isEmpty() || !TabelaDocumentoSat(doc.tabela.toLower()))
        return;
    QvDbGlobal().Rede.execute("update " + doc.tabela.toLower() + " set destinatario=" +
                              ColocarAspas(digitos) + " where " + FiltroCabecalhoSat(doc));
}

QString ArquivoTabelaIbptSat(const QString& uf)
{
    QString pasta = PastaPrograma();
    if (!pasta.endsWith('/'))
        pasta += '/';
    return pasta + "TabelaIBPTax" + uf + "15.1.B.csv";
}

bool ProdutoServicoSat(const QString& tipoProduto)
{
    const QString t = tipoProduto.trimmed();
    return t == QStringLiteral("Serviço") || t == QStringLiteral("Locação");
}

bool TamanhoNcmSatAceito(const QString& ncm)
{
    const qsizetype n = ncm.trimmed().size();
    return n == 2 || n == 8 || n == 9;
}

QString TextoTamanhoNcmSat(const QString& codigo)
{
    return ", Verifique o item de código interno [" + codigo +
           "] ele está com o tamanho do código NCM diferente do permitido(2 ou 8) ou em branco," +
           " Vá no cadastro de estoque localize o produto e na aba fiscal preencha ou corrija o NCM! " +
           "em caso de ítem de Nota Fiscal Eletrônica NT 2010/001 Pág. 4 / 9 serviço ou ítem que não tenha "
           "produto (Ex. transferência de " +
           "crédito, crédito do ativo imobilizado, etc.), informar o código 00 (zeros) (v2.0). Operação "
           "abortada!";
}

QString PerguntaNcmForaDaTabelaSat(bool servico, const QString& descricao)
{
    return "Não foi encontrado o código " + QString(servico ? "NBS" : "NCM") + " válido para o item \"" +
           descricao + "\" no cadastro de estoque." + " Deseja continuar?";
}

bool TabelaDocumentoSat(const QString& tabela)
{
    return tabela == QLatin1String("venda") || tabela == QLatin1String("os");
}

QString MontarXmlVenda(cfe::TCFe& documento, const ConfiguracaoSat& config, const EmitenteSat& emitente,
                       const DocumentoSat& doc, const GanchosMontagemSat& ganchos)
{
    // The table name goes into the statements as an identifier: only the two known ones.
    const QString tabela = doc.tabela.toLower();
    if (!TabelaDocumentoSat(tabela))
        return {};
    auto registrar = [&](const QString& linha) {
        if (ganchos.Registrar)
            ganchos.Registrar(linha);
    };
    Connection& rede = QvDbGlobal().Rede;
    const QString empresa = ColocarAspas(doc.empresa);
    const QString numero = ColocarAspas(doc.numero);

    // The approximate-tax table of the issuer's state.
    nfe::TZEDiIBPTax ibptax;
    bool tabelaCarregada = false;
    {
        const QString arquivo = ArquivoTabelaIbptSat(emitente.Uf);
        if (!QFile::exists(arquivo) && ganchos.BaixarTabela)
            ganchos.BaixarTabela(emitente.Uf);
        if (QFile::exists(arquivo)) {
            try {
                tabelaCarregada = ibptax.AbrirTabela(arquivo);
            } catch (const nfe::EZEDiIBPTax&) {
                tabelaCarregada = false;
            }
        }
    }

    const ResultSet cab = rede.query(
        "select cliente,total,emissao,descontototal,recno,natureza,destinatario,acrescimototal from " +
        tabela + " where " + FiltroCabecalhoSat(doc) + " limit 1");
    const ResultSet danfe = rede.query(
        "select recno,xmlvenda,xmlautorizado,xmlcancelado,ambiente from danfecfe where numero=" + numero +
        " and empresa=" + empresa + " and ambiente=" + ColocarAspas(config.TextoAmbiente()) + " limit 1");
    documento.IdentarXML = config.FormatarXML;
    documento.TamanhoIdentacao = 3;
    registrar(QStringLiteral("Montando XML - Iniciando Estrutura"));
    if (!danfe.rows.empty()) {
        const QString guardado = LinhaSat{&danfe, 0}("xmlvenda");
        if (!guardado.trimmed().isEmpty())
            return guardado;
    }
    const LinhaSat cabecalho{&cab, 0};
    const auto campoCab = [&](const char* c) { return cab.rows.empty() ? QString() : cabecalho(c); };
    const QString clienteCab = campoCab("cliente");

    // The consumer.
    documento.ide.numeroCaixa = 1;
    const ResultSet cli = rede.query(
        "select nome,numero,endereco,bairro,cidade,uf,logradouro,cpf,cgc from cliente where fantasia=" +
        ColocarAspas(clienteCab) + " limit 1");
    const LinhaSat cliente{&cli, 0};
    const auto campoCli = [&](const char* c) { return cli.rows.empty() ? QString() : cliente(c); };
    bool consumidorDoCaixa = false;
    // The checkout row is read on the editions whose cash desk keeps the consumer there; the
    // number typed at the prompt for this sale (or kept on its header) is the consumer's on every
    // edition: the operator typed it for the CF-e, and the registry's CPF would name another.
    QString cpfBalcao;
    if (QStringLiteral("Mercado,Pet,Frente de Caixa,Zefra,Otica,Dezoviv,Tarvel")
            .contains(EstadoVariaveis().SistemaAtivo.trimmed()) &&
        !EstadoVariaveis().SistemaAtivo.trimmed().isEmpty()) {
        try {
            const ResultSet balcao =
                QvDbGlobal().Local.query("select cpf from cfbalcao" + CodigoMaquina + " limit 1");
            if (!balcao.rows.empty())
                cpfBalcao = balcao.rows[0][0].value_or(QString());
        } catch (const SqlError&) {
            // A workstation without its checkout table has no consumer typed there.
        }
    }
    {
        // A sale sent again after its checkout row moved on to the next sale takes the number
        // typed for it, kept on its header, never the row's.
        const QString guardado = CpfGuardadoSat(campoCab("destinatario"));
        if (doc.cpfDigitado.trimmed().isEmpty() && !guardado.isEmpty()) {
            documento.dest.CNPJCPF = guardado;
            consumidorDoCaixa = true;
        } else if (!cpfBalcao.trimmed().isEmpty() || !doc.cpfDigitado.trimmed().isEmpty()) {
            documento.dest.CNPJCPF = PrimeiroNaoVazio(cpfBalcao, doc.cpfDigitado);
            consumidorDoCaixa = true;
        }
    }
    if (!consumidorDoCaixa) {
        // The CF-e's layout takes a consumer's CNPJ of digits only: an alphanumeric one is told,
        // never sent by its digits, which would name another company.
        const QString cpf = SomenteNumeros(campoCli("cpf"));
        const QString cnpj = CnpjSemMascara(campoCli("cgc"));
        if (cpf.isEmpty() && cnpj != SomenteNumeros(cnpj)) {
            PararMontagemSat(", o CNPJ alfanumérico [" + cnpj + "] do cliente " + clienteCab +
                             " não cabe no CF-e SAT, cujo leiaute só aceita números: emita a NF-e para esse "
                             "cliente ou faça a venda sem identificá-lo.");
            GravarLog("SAT-CNPJ", "CNPJ alfanumérico do cliente " + clienteCab + " na venda de número " +
                                      doc.numero + " da empresa " + doc.empresa + ": CF-e não montado");
            return {};
        }
        documento.dest.CNPJCPF = PrimeiroNaoVazio(cpf, cnpj);
    }
    documento.dest.xNome = campoCli("nome");
    documento.entrega.xLgr = campoCli("endereco");
    documento.entrega.nro = campoCli("numero");
    documento.entrega.xCpl = campoCli("logradouro");
    documento.entrega.xBairro = campoCli("bairro");
    documento.entrega.xMun = campoCli("cidade");
    documento.entrega.UF = campoCli("uf");

    const ResultSet geral = rede.query("select metodoaproximacao,cstpis,cstcofins from configgeral limit 1");
    const auto campoGeral = [&](const char* c) {
        return geral.rows.empty() ? QString() : LinhaSat{&geral, 0}(c);
    };
    const bool truncar = campoGeral("metodoaproximacao").trimmed().toUpper() == QLatin1String("T");

    const QString det = tabela + "det";
    const ResultSet itens = rede.query(
        "select " + det + ".numero," + det + ".codigo," + det + ".codigofornecedor," + det + ".descricao," +
        det + ".qtde," + det + ".unidade," + det + ".PrecoVenda," + det + ".total," + det + ".natureza," +
        det + ".icms," + det + ".sittrib," + det + ".piscst," + det + ".tipodecalculopis," + det +
        ".pisvbc," + det + ".pisppis," + det + ".pisvpis," + det + ".pisvaliqprod," + det +
        ".tipodecalculopisst," + det + ".pisstvbc," + det + ".pisstppis," + det + ".pisstvaliqprod," + det +
        ".pisstvpis," + det + ".tipodecalculocofins," + det + ".cofcst," + det + ".cofvbc," + det +
        ".cofpcofins," + det + ".cofvcofins," + det + ".cofvaliqprod," + det + ".tipodecalculocofinsst," +
        det + ".cofstvbc," + det + ".cofstpcofins," + det + ".cofstvcofins," + det +
        ".cofstvaliqprod,estoque.ncm,estoque.tipoproduto,estoque.cest from " + det +
        " inner join estoque on estoque.codigo=" + det + ".codigo and estoque.empresa=" + det +
        ".empresa where " + det + ".numero=" + numero + " and " + det + ".empresa=" + empresa + " and " +
        det + ".tipo<>'R'");

    const bool normal = config.RegTributario != 0;
    const QString naturezaCab = SomenteNumeros(campoCab("natureza"));
    Currency totalLei;
    // What the items come to on the CF-e: each is worth its total (see DiferencaDoItemSat).
    Currency totalItens;
    documento.det.Clear();
    for (size_t i = 0; i < itens.rows.size(); ++i) {
        const LinhaSat l{&itens, i};
        auto& item = documento.det.New();
        item.nItem = int(i) + 1;
        item.prod.cProd = l("codigo");
        item.prod.cEAN = l("codigofornecedor");
        const QString cest = l("cest");
        item.prod.xProd =
            cest.trimmed().isEmpty() ? l("descricao") : "#" + cest + "#" + l("ncm") + "#" + l("descricao");
        item.prod.NCM = l("ncm");
        QString cfop = SomenteNumeros(l("natureza"));
        if (cfop.isEmpty()) {
            cfop = naturezaCab;
            GravarLog("SAT-NATUREZA", "A natureza de operação no item está em branco para o código " +
                                          l("codigo") + " com descrição " + l("descricao") + " e empresa " +
                                          doc.empresa + " foi usado a natureza do cabeçalho " + naturezaCab +
                                          " no movimento de número " + doc.numero);
        }
        item.prod.CFOP = cfop;
        item.prod.uCom = l("unidade");
        item.prod.regraTruncamento = truncar;
        item.prod.indRegra = truncar ? irgT : irgA;
        const double qtde = l.valor("qtde");
        const double preco = l.valor("PrecoVenda");
        const double total = l.valor("total");
        item.prod.qCom = qtde;
        item.prod.vUnCom = preco;

        const QString sittrib = l("sittrib");
        bool ok = false;
        item.imposto.ICMS.Orig = StrToOrig(ok, sittrib.left(1));
        if (normal) {
            item.imposto.ICMS.CST = StrToCSTICMS(ok, sittrib.mid(1, 2));
            item.imposto.ICMS.pICMS = ValorSat(l.valor("icms"));
        } else
            item.imposto.ICMS.CSOSN = StrToCSOSNIcms(ok, sittrib.mid(1, 3));

        const auto [desconto, acrescimo] = DiferencaDoItemSat(qtde, preco, total, truncar);
        item.prod.vDesc = desconto;
        item.prod.vOutro = acrescimo;
        totalItens += DecimalDoRealSat(total).arredondado(2);

        // PIS and COFINS: the item's own situation, else the general default; neither stops the build.
        struct Contribuicao
        {
            const char *cst, *tipo, *vbc, *aliq, *valor, *valorProduto, *tipoSt, *stVbc, *stAliq, *stValor,
                *stValorProduto, *geral, *nome;
        };
        static const Contribuicao contribuicoes[] = {
            {"piscst", "tipodecalculopis", "pisvbc", "pisppis", "pisvpis", "pisvaliqprod",
             "tipodecalculopisst", "pisstvbc", "pisstppis", "pisstvpis", "pisstvaliqprod", "cstpis", "PIS"},
            {"cofcst", "tipodecalculocofins", "cofvbc", "cofpcofins", "cofvcofins", "cofvaliqprod",
             "tipodecalculocofinsst", "cofstvbc", "cofstpcofins", "cofstvcofins", "cofstvaliqprod",
             "cstcofins", "COFINS"},
        };
        for (const Contribuicao& c : contribuicoes) {
            const bool pis = QLatin1String(c.nome) == QLatin1String("PIS");
            const QString cst = l(c.cst);
            Currency vBC, aliq, valor, qBC, aliqProd;
            bool temCst = false;
            int codigo = 0;
            if (!cst.trimmed().isEmpty()) {
                const QString tipo = l(c.tipo).trimmed().toUpper();
                if (tipo == QLatin1String("PERCENTUAL") && l.valor(c.vbc) > 0 && l.valor(c.aliq) > 0 &&
                    l.valor(c.valor) > 0) {
                    temCst = true;
                    vBC = ValorSat(l.valor(c.vbc));
                    aliq = ValorSat(l.valor(c.aliq));
                    valor = ValorSat(l.valor(c.valor));
                } else if (tipo == QLatin1String("EM VALOR") && qtde > 0 && l.valor(c.valorProduto) > 0 &&
                           l.valor(c.valor) > 0) {
                    temCst = true;
                    qBC = ValorSat(qtde);
                    aliqProd = ValorSat(l.valor(c.valorProduto));
                    valor = ValorSat(l.valor(c.valor));
                }
                codigo = temCst ? (pis ? int(StrToCSTPIS(ok, cst)) : int(StrToCSTCOFINS(ok, cst))) : -1;
                const QString tipoSt = l(c.tipoSt).trimmed().toUpper();
                Currency stBC, stAliq, stValor, stQBC, stAliqProd;
                if (tipoSt == QLatin1String("PERCENTUAL")) {
                    stBC = ValorSat(l.valor(c.stVbc));
                    stAliq = ValorSat(l.valor(c.stAliq));
                    stValor = ValorSat(l.valor(c.stValor));
                } else if (tipoSt == QLatin1String("EM VALOR")) {
                    stQBC = ValorSat(qtde);
                    stAliqProd = ValorSat(l.valor(c.stValorProduto));
                    stValor = ValorSat(l.valor(c.stValor));
                }
                if (pis) {
                    item.imposto.PISST.vBC = stBC;
                    item.imposto.PISST.pPIS = stAliq;
                    item.imposto.PISST.vPIS = stValor;
                    item.imposto.PISST.qBCProd = stQBC;
                    item.imposto.PISST.vAliqProd = stAliqProd;
                } else {
                    item.imposto.COFINSST.vBC = stBC;
                    item.imposto.COFINSST.pCOFINS = stAliq;
                    item.imposto.COFINSST.vCOFINS = stValor;
                    item.imposto.COFINSST.qBCProd = stQBC;
                    item.imposto.COFINSST.vAliqProd = stAliqProd;
                }
            } else {
                const QString padrao = campoGeral(c.geral);
                if (padrao.trimmed().isEmpty()) {
                    PararMontagemSat(
                        ", defina código CST padrão para PIS e COFINS nas configurações gerais do "
                        "sistema aba Nota Fiscal Eletrônica.");
                    GravarLog("SAT-PIS",
                              "Defina código CST padrão para " + QString::fromLatin1(c.nome) +
                                  " nas configurações gerais do sistema aba Nota Fiscal Eletrônica. Foi "
                                  "verificado que o item de código " +
                                  l("codigo") + " e descrição " + l("descricao") + " para a empresa " +
                                  doc.empresa + " está sem a sua definição no cadastro de estoque!");
                    return {};
                }
                temCst = true;
                codigo = pis ? int(StrToCSTPIS(ok, padrao)) : int(StrToCSTCOFINS(ok, padrao));
            }
            if (pis) {
                if (temCst)
                    item.imposto.PIS.CST = TpcnCSTPIS(codigo);
                item.imposto.PIS.vBC = vBC;
                item.imposto.PIS.pPIS = aliq;
                item.imposto.PIS.vPIS = valor;
                item.imposto.PIS.qBCProd = qBC;
                item.imposto.PIS.vAliqProd = aliqProd;
            } else {
                if (temCst)
                    item.imposto.COFINS.CST = TpcnCSTCOFINS(codigo);
                item.imposto.COFINS.vBC = vBC;
                item.imposto.COFINS.pCOFINS = aliq;
                item.imposto.COFINS.vCOFINS = valor;
                item.imposto.COFINS.qBCProd = qBC;
                item.imposto.COFINS.vAliqProd = aliqProd;
            }
        }

        // The approximate tax of the item, from the NCM (goods) or NBS (services) part of the table.
        const bool servico = ProdutoServicoSat(l("tipoproduto"));
        const QString ncm = item.prod.NCM.trimmed();
        if (tabelaCarregada) {
            if (const nfe::TZEDiIBPTaxRegistro* achado = ibptax.Localizar(ncm, servico ? 1 : 0)) {
                // The federal share is the national or the imported rate by the goods' origin,
                // never both: the two are the same tax for two kinds of goods (as the NFC-e takes it).
                double imposto = 0;
                const double federal = ImportadoPelaOrigemSat(sittrib) ? achado->AliqImp : achado->AliqNac;
                for (double taxa : {achado->AliqEst, federal})
                    if (taxa > 0)
                        imposto += ArredondarParSat(taxa * total / 100);
                item.imposto.vItem12741 = ValorSat(imposto);
                totalLei += item.imposto.vItem12741;
            } else if (MostrarMensagem(PerguntaNcmForaDaTabelaSat(servico, l("descricao")), "Responda-me",
                                       "?") != "SIM")
                return {};
        }
        if (!servico && !TamanhoNcmSatAceito(ncm)) {
            PararMontagemSat(TextoTamanhoNcmSat(l("codigo")));
            return {};
        }
        if (ganchos.EntreItens)
            ganchos.EntreItens();
    }

    // The sale's own surcharge stays on its header (its discount is spread over the items, its
    // surcharge is not) and is paid with the rest: the CF-e carries it on the subtotal, or it
    // declares less than was paid. The subtotal takes a discount or a surcharge, never both: a
    // header holding both gives their difference.
    const Currency descontoTotal = ValorSat(std::max(0.0, NumeroDoBancoSat(campoCab("descontototal"))));
    const Currency acrescimoTotal = ValorSat(std::max(0.0, NumeroDoBancoSat(campoCab("acrescimototal"))));
    documento.total.DescAcrEntr.vDescSubtot =
        descontoTotal > acrescimoTotal ? descontoTotal - acrescimoTotal : Currency();
    documento.total.DescAcrEntr.vAcresSubtot =
        acrescimoTotal > descontoTotal ? acrescimoTotal - descontoTotal : Currency();
    documento.total.vCFeLei12741 = totalLei;

    const ResultSet pagamentos =
        rede.query("select recpag.recno ,recpag.formapagamento, recpag.valorprevisto,recpag.valororiginal, "
                   "formapag.tipopagamento from recpag inner join formapag on "
                   "formapag.descricao=recpag.formapagamento where "
                   "Cliente like " +
                   ColocarAspas(EscaparCuringaSat(clienteCab) + "%") + " and recpag.empresa=" + empresa +
                   " and (tipolancamento='NORMAL' or tipolancamento='DISTRIBUIDOR' )and(Documento like " +
                   ColocarAspas(EscaparCuringaSat(doc.numero) + "%") + ") order by documento");
    documento.pgto.Clear();
    Currency pago;
    QStringList formas;
    for (size_t i = 0; i < pagamentos.rows.size(); ++i) {
        const LinhaSat p{&pagamentos, i};
        // A receivable without an original value records no payment of the sale: the card fee
        // routine's full-value row of a card paid at the counter carries the amount net of the fee
        // as expected only. Taken, it reached the CF-e as nothing and hid the till's row of that
        // card, which holds what was charged; left out, the till's row pays.
        const double original = p.valor("valororiginal");
        if (original <= 0)
            continue;
        auto& mp = documento.pgto.New();
        mp.cMP = MeioPagamentoSat(p("tipopagamento"));
        mp.vMP = ValorSat(original);
        pago += mp.vMP;
        formas << p("formapagamento").trimmed().toUpper();
    }
    // A cash desk that sends no payment made at once to the receivables keeps it only in the
    // till's rows of the sale ("-F01", "-F02"...: the cash less its change, each other form in
    // full): the forms the receivables lack come from there, or the CF-e would go without the
    // cash or the card charged at the counter and the device would refuse it.
    const cfe::TDescAcrEntr& subtotal = documento.total.DescAcrEntr;
    if (pago < totalItens - subtotal.vDescSubtot + subtotal.vAcresSubtot) {
        const ResultSet caixa = rede.query(
            "select caixa.FormaPagamento,caixa.Valor,formapag.tipopagamento from caixa left join formapag on "
            "formapag.recno=(select g.recno from formapag g where "
            "g.descricao=coalesce(caixa.formapagamento,'') "
            "order by g.recno limit 1) where caixa.empresa=" +
            empresa + " and caixa.Documento like " + ColocarAspas(EscaparCuringaSat(doc.numero) + "-F%") +
            " and caixa.NumeroDocumento='PRODUTO' and caixa.Valor>0 order by caixa.Documento");
        for (size_t i = 0; i < caixa.rows.size(); ++i) {
            const LinhaSat c{&caixa, i};
            const QString forma = c("FormaPagamento");
            if (formas.contains(forma.trimmed().toUpper()))
                continue;
            // The till's cash is cash even where no method of that name is registered.
            const QString tipo = c("tipopagamento").trimmed().isEmpty() ? forma : c("tipopagamento");
            auto& mp = documento.pgto.New();
            mp.cMP = MeioPagamentoSat(tipo.trimmed());
            mp.vMP = ValorSat(c.valor("Valor"));
        }
    }

    const QString xml = documento.GerarXML(true);
    rede.execute(
        "insert into danfecfe (Empresa,maquina,numero,cliente,xmlvenda,data,NR_SAT,ambiente) values(" +
        empresa + "," + ColocarAspas(CodigoMaquina) + "," + numero + "," + ColocarAspas(clienteCab) + "," +
        ColocarAspas(xml) + "," + DataSql(DataHoje().toString("dd/MM/yyyy")) + "," +
        ColocarAspas(QString::number(documento.ide.nserieSAT)) + "," + ColocarAspas(config.TextoAmbiente()) +
        ")");
    GravarLog("SAT-VENDA", "Gerou um XML para enviar ao equipamento SAT \r\nEmpresa [" + doc.empresa +
                               "] Número [" + doc.numero + "]");
    registrar(QStringLiteral("Montando XML - Estrutura terminada "));
    return xml;
}
