#include "fiscal/nfce/issuing/totais_nfce.h"

#include "core/business/dinheiro.h"
#include "core/config/config_flags.h"
#include "core/config/settings.h"
#include "core/config/settings_files.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/db/statement_routines.h"
#include "core/documents/impostos_movimento.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/session/variaveis_estado.h"
#include "core/text/conversoes.h"
#include "fiscal/nfce/issuing/documento_nfce.h"
#include "fiscal/nfce/issuing/impostos_item_nfce.h"
#include "fiscal/nfce/issuing/montar_nfce.h"
#include "fiscal/nfce/issuing/pagamentos_nfce.h"
#include "fiscal/nfce/issuing/referencias_nfce.h"
#include "fiscal/nfe/model/conversao_nfe.h"
#include "fiscal/nfe/model/nfe.h"
#include "fiscal/nfe/model/valor_nota_nfe.h"
#include "platform/sql/dataset.h"
#include "platform/sql/plain_decimal.h"

#include <QLocale>
#include <algorithm>

namespace {

double ValorDecimalTotaisNFCe(const nfe::Decimal& d)
{
    return ValorQuatroCasasNFCe(d);
}

nfe::Decimal DecimalTotaisNFCe(double valor)
{
    return nfe::Decimal(QString::number(Arredondar2(valor), 'f', 2).toStdString());
}

// An amount summed exactly, to the cent with the halves up.
nfe::Decimal DecimalTotaisNFCe(Dinheiro valor)
{
    return nfe::Decimal::deUnidades(valor.centavos(), 2);
}

Dinheiro Exato(double valor)
{
    return Dinheiro::deDouble(valor);
}

// "#,##0.00": point for thousands, comma for decimals.
QString MilharesTotaisNFCe(double valor)
{
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(valor, 'f', 2);
}

CabecalhoTotaisNFCe LerCabecalhoTotaisNFCe(const DocumentoNFCe& doc)
{
    CabecalhoTotaisNFCe c;
    Dataset ds;
    if (!AbrirSql(ds, &QvDbGlobal().Rede,
                  "select " + ColunasCabecalhoTotaisNFCe + " from " + doc.Tabela + " where numero=" +
                      ColocarAspas(doc.Numero) + " and empresa=" + ColocarAspas(doc.Empresa)) ||
        ds.isEmpty())
        return c;
    const auto v = [&ds](const char* nome) { return ds.fieldByName(QString::fromLatin1(nome)).asFloat(); };
    c.Total = v("total");
    c.Desconto = v("descontototal");
    c.Frete = v("frete");
    c.BaseIcms = v("ValorBCIcms");
    c.Icms = v("ValorIcms");
    c.BaseIcmsSt = v("ValorBCIcmsST");
    c.IcmsSt = v("ValorIcmsST");
    c.Observacao = TextoCampo(ds, "observacao");
    c.Placa = TextoCampo(ds, "placa");
    return c;
}

double ValorLidoNFCe(const std::optional<QString>& texto)
{
    return texto ? ValorColunaNFCe(*texto) : 0;
}

const QString FraseSimplesNFCe = "Documento emitido por ME ou EPP optante pelo simples nacional,";

} // namespace

double ValorColunaNFCe(const QString& texto)
{
    double v = 0;
    return readPlainDecimal(texto, v) ? v : texto.trimmed().toDouble();
}

CabecalhoTotaisNFCe CabecalhoTotaisDaLinhaNFCe(const std::vector<std::optional<QString>>& linha,
                                               std::size_t primeira)
{
    CabecalhoTotaisNFCe c;
    const auto v = [&](std::size_t i) { return ValorLidoNFCe(linha[primeira + i]); };
    c.Total = v(0);
    c.Desconto = v(1);
    c.Frete = v(2);
    c.Observacao = linha[primeira + 3].value_or(QString());
    c.Placa = linha[primeira + 4].value_or(QString());
    c.BaseIcms = v(5);
    c.Icms = v(6);
    c.BaseIcmsSt = v(7);
    c.IcmsSt = v(8);
    return c;
}

QHash<QString, QString> LerOpcoesEmpresaNFCe(const QString& empresa)
{
    QHash<QString, QString> opcoes;
    Dataset ds;
    QStringList colunas;
    for (const char* nome : ColunasOpcoesEmpresaNFCe)
        colunas << QString::fromLatin1(nome);
    if (AbrirSql(ds, &QvDbGlobal().Rede,
                 "select " + colunas.join(',') + " from empresa where descricao=" + ColocarAspas(empresa)) &&
        !ds.isEmpty())
        for (int i = 0; i < ds.fieldCount(); ++i)
            opcoes.insert(ds.field(i).name().toLower(), ds.field(i).asString());
    return opcoes;
}

bool OpcaoEmpresaNFCe(const SomasItensNFCe& somas, const QString& nome, const QString& empresa)
{
    const auto lida = somas.Empresa.constFind(nome.toLower());
    return lida != somas.Empresa.cend() ? *lida == "T" : ConfigAtiva(nome, empresa);
}

SomasItensNFCe SomarItensNFCe(const nfe::TNFe& nota)
{
    SomasItensNFCe s;
    for (std::size_t i = 0; i < nota.Det.Count(); ++i) {
        const nfe::TDetCollectionItem& det = nota.Det[i];
        s.Produtos += Arredondar2(ValorDecimalTotaisNFCe(det.Prod.vProd));
        s.Descontos += ValorDecimalTotaisNFCe(det.Prod.vDesc);
        s.Acrescimos += ValorDecimalTotaisNFCe(det.Prod.vOutro);
        s.Servicos += ValorDecimalTotaisNFCe(det.Imposto.ISSQN.vBC);
        s.Iss += ValorDecimalTotaisNFCe(det.Imposto.ISSQN.vISSQN);
        s.Pis += ValorDecimalTotaisNFCe(det.Imposto.PIS.vPIS);
        s.Cofins += ValorDecimalTotaisNFCe(det.Imposto.COFINS.vCOFINS);
        s.ImpostoImportacao += ValorDecimalTotaisNFCe(det.Imposto.II.vII);
        s.Aduaneiras += ValorDecimalTotaisNFCe(det.Imposto.II.vDespAdu);
    }
    return s;
}

void TotaisComoItensEscritosNFCe(nfe::TNFe& nota, bool icmsDosItens)
{
    using nfe::Decimal;
    using Item = nfe::TDetCollectionItem;
    // An item the authority counts as a service carries no goods' figures.
    const auto mercadoria = [&nota](const Item& det) {
        const auto semEspacos = [](const std::string& t) { return QString::fromStdString(t).trimmed(); };
        const bool servico =
            semEspacos(det.Prod.NCM) == "00" || !semEspacos(det.Imposto.ISSQN.cListServ).isEmpty();
        return !servico || nota.Ide.finNFe == nfe::fnAjuste;
    };
    const struct
    {
        Decimal nfe::TICMSTot::*total;
        Decimal (*item)(const Item&);
        bool soMercadorias;
        bool icms = false; // one of the header's ICMS figures
    } somas[] = {
        {&nfe::TICMSTot::vBC, [](const Item& d) { return d.Imposto.ICMS.vBC; }, false, true},
        {&nfe::TICMSTot::vICMS, [](const Item& d) { return d.Imposto.ICMS.vICMS; }, false, true},
        {&nfe::TICMSTot::vICMSDeson, [](const Item& d) { return d.Imposto.ICMS.vICMSDeson; }, false},
        {&nfe::TICMSTot::vFCP, [](const Item& d) { return d.Imposto.ICMS.vFCP; }, false},
        {&nfe::TICMSTot::vBCST, [](const Item& d) { return d.Imposto.ICMS.vBCST; }, false, true},
        {&nfe::TICMSTot::vST, [](const Item& d) { return d.Imposto.ICMS.vICMSST; }, false, true},
        {&nfe::TICMSTot::vFCPST, [](const Item& d) { return d.Imposto.ICMS.vFCPST; }, false},
        {&nfe::TICMSTot::vFCPSTRet, [](const Item& d) { return d.Imposto.ICMS.vFCPSTRet; }, false},
        {&nfe::TICMSTot::vProd, [](const Item& d) { return d.Prod.vProd; }, true},
        {&nfe::TICMSTot::vFrete, [](const Item& d) { return d.Prod.vFrete; }, false},
        {&nfe::TICMSTot::vSeg, [](const Item& d) { return d.Prod.vSeg; }, false},
        {&nfe::TICMSTot::vDesc, [](const Item& d) { return d.Prod.vDesc; }, false},
        {&nfe::TICMSTot::vOutro, [](const Item& d) { return d.Prod.vOutro; }, false},
        {&nfe::TICMSTot::vII, [](const Item& d) { return d.Imposto.II.vII; }, false},
        {&nfe::TICMSTot::vIPI, [](const Item& d) { return d.Imposto.IPI.vIPI; }, false},
        {&nfe::TICMSTot::vIPIDevol, [](const Item& d) { return d.vIPIDevol; }, false},
        {&nfe::TICMSTot::vPIS, [](const Item& d) { return d.Imposto.PIS.vPIS; }, true},
        {&nfe::TICMSTot::vCOFINS, [](const Item& d) { return d.Imposto.COFINS.vCOFINS; }, true},
        {&nfe::TICMSTot::vTotTrib, [](const Item& d) { return d.Imposto.vTotTrib; }, false},
    };
    // An item's figure as written is its plain figure rounded or cut to the cent by the shop's
    // method: it moves less than a cent.
    const Decimal centavo("0.01");
    for (const auto& s : somas) {
        Decimal simples, escrita, folga;
        for (std::size_t i = 0; i < nota.Det.Count(); ++i) {
            const Item& det = nota.Det[i];
            if (s.soMercadorias && !mercadoria(det))
                continue;
            const Decimal v = s.item(det);
            simples += v;
            escrita += v.arredondado(2);
            folga += centavo;
        }
        Decimal& total = nota.Total.ICMSTot.*s.total;
        const Decimal diferenca = total > simples ? total - simples : simples - total;
        if (total != escrita && (diferenca < folga || (icmsDosItens && s.icms)))
            total = escrita;
    }
}

QString InformacoesAdicionaisNFCe(const DocumentoNFCe& doc, const SomasItensNFCe& somas, double valorIcms,
                                  const QString& observacaoTela)
{
    QString texto = observacaoTela;
    if (OpcaoEmpresaNFCe(somas, "nfeobservacaopadrao", doc.Empresa)) {
        const QString observacao = LerCabecalhoTotaisNFCe(doc).Observacao;
        if (observacao.contains(FraseSimplesNFCe)) {
            texto = observacao;
        } else {
            const QString frase = FraseSimplesNFCe +
                                  " não gera direito a crédito fiscal de IPI. Permite o aproveitamento de "
                                  "crédito de icms no valor de R$" +
                                  MilharesTotaisNFCe(valorIcms) + " correspondente a aliquota de " +
                                  MilharesTotaisNFCe(somas.AliquotaIcmsReferencia) +
                                  "% nos termos do artigo 23 da lei complementar nº 123, de 2006";
            // LF before CR: the order the stored observations already hold.
            texto = observacao.trimmed().isEmpty() ? frase : observacao + "\n\r" + frase;
            ExecutaSql("update " + doc.Tabela + " set observacao=" + ColocarAspas(texto) + " where empresa=" +
                           ColocarAspas(doc.Empresa) + " and numero=" + ColocarAspas(doc.Numero),
                       &QvDbGlobal().Rede);
        }
    }
    return somas.TextoBomba.isEmpty() ? texto : somas.TextoBomba + "\r\n" + texto;
}

namespace {

void TotaisDoCabecalhoNFCe(const DocumentoNFCe& doc, const SomasItensNFCe& somas,
                           const TotaisImpostos& impostos, const CabecalhoTotaisNFCe& cab, nfe::TNFe& nota)
{
    nfe::TICMSTot& t = nota.Total.ICMSTot;
    // The header's sums are worked out exactly and rounded once, at the cent: in doubles a
    // freight or surcharge with a half cent came to the cent below it in the note's value.
    const Dinheiro acrescimo = Exato(TextoParaValor(doc.AcrescimoTotal));
    const Dinheiro importacao = Exato(TextoParaValor(doc.Importacao));
    const Dinheiro frete = Exato(TextoParaValor(doc.FreteValor));

    if (impostos.TotalIpi > 0 && somas.BaseStItens > 0 &&
        !OpcaoEmpresaNFCe(somas, "calcularicmsretido", doc.Empresa))
        MostrarMensagem(
            NomeUsuario + ", utilizando ICMS-ST, IPI e não marcada a opção (Calcular ICMS Retido)"
                          " o retorno da secretaria será: Total da BC ICMS-ST difere do somatório.",
            "Atenção", "OK", nota.Ide.mod == 55 ? OpcoesMensagem{.cor = Vermelho} : OpcoesMensagem{});

    Dinheiro vFrete = frete;
    Dinheiro vOutro = acrescimo + importacao + Exato(somas.ImpostoImportacao) + Exato(somas.Acrescimos);
    // The freight edit adds to the note only while the user may type it (no item carries freight).
    Dinheiro vNF = Exato(cab.Total) + (doc.FreteSomenteLeitura ? Dinheiro() : frete);
    // An import's value is the one worked out here, not its parts' (see below).
    bool valorDaImportacao = false;
    if (doc.ItensImportacao) {
        if (importacao.positivo()) {
            valorDaImportacao = true;
            vOutro = acrescimo + importacao + Exato(somas.Pis) + Exato(somas.Cofins) +
                     Exato(somas.ImpostoImportacao);
            vNF = frete + Exato(somas.Produtos) + vOutro + Exato(impostos.TotalIpi) +
                  Exato(ValorDecimalTotaisNFCe(t.vST));
        } else {
            vOutro = acrescimo;
        }
    }
    const QString pais = doc.Partes.PaisDestinatario.trimmed().toUpper();
    if (QStringList{"2", "F", "8"}.contains(somas.TipoUltimoItem) && !pais.isEmpty() && pais != "BRASIL" &&
        OpcaoEmpresaNFCe(somas, "nfecalcimportacaoalternativo", doc.Empresa)) {
        valorDaImportacao = true;
        vNF = Exato(cab.Total);
        if (cab.Frete > 0)
            vFrete = Exato(cab.Frete);
        vOutro = acrescimo + importacao + Exato(somas.Pis) + Exato(somas.Cofins) + Exato(somas.Aduaneiras) +
                 Exato(somas.ImpostoImportacao);
    }
    // With the base-with-freight option the movement's freight is the note's freight, counted
    // once: only when the note's own freight does not carry it already.
    if (!vFrete.positivo() && cab.Frete > 0 && OpcaoEmpresaNFCe(somas, "nfebasecalculocomfrete", doc.Empresa))
        vFrete += Exato(cab.Frete);

    t.vProd = DecimalTotaisNFCe(somas.Produtos);
    t.vIPI = DecimalTotaisNFCe(impostos.TotalIpi);
    t.vDesc = DecimalTotaisNFCe(cab.Desconto > 0 ? cab.Desconto : somas.Descontos);
    t.vFrete = DecimalTotaisNFCe(vFrete);
    t.vPIS = DecimalTotaisNFCe(somas.Pis);
    t.vCOFINS = DecimalTotaisNFCe(somas.Cofins);
    t.vII = DecimalTotaisNFCe(somas.ImpostoImportacao);
    t.vOutro = DecimalTotaisNFCe(vOutro);
    t.vNF = DecimalTotaisNFCe(vNF);

    if (somas.Iss > 0) {
        nfe::TISSQNtot& iss = nota.Total.ISSQNtot;
        iss.vServ = iss.vBC = DecimalTotaisNFCe(somas.Servicos);
        iss.vISS = DecimalTotaisNFCe(somas.Iss);
        // The service is due on the day of the movement, which a note issued later keeps.
        const QDateTime emissao = LerDataHora(doc.DataHoraEmissao);
        iss.dCompet = emissao.isValid() ? DataHoraDe(emissao) : nota.Ide.dEmi;
        iss.dCompet.hora = iss.dCompet.minuto = iss.dCompet.segundo = 0;
    }

    const double ibpt = somas.IbptFederalImportado + somas.IbptFederalNacional + somas.IbptEstadual;
    if (ibpt > 0) {
        t.vTotTrib = DecimalTotaisNFCe(ibpt);
        nota.InfAdic.infCpl =
            ("Valor Aproximado dos Tributos R$ : " + MilharesTotaisNFCe(somas.IbptFederalImportado) +
             " Federal importação " + MilharesTotaisNFCe(somas.IbptFederalNacional) + " Federal Nacional " +
             MilharesTotaisNFCe(somas.IbptEstadual) + " Estadual " + " Fonte: IBPT" + "\r\n")
                .toStdString() +
            nota.InfAdic.infCpl;
    }

    // The header's ICMS figures are the document tax computation's and win over the items' groups;
    // where they are the items' sum, it is the sum the items carry to the cent.
    t.vBC = DecimalTotaisNFCe(cab.BaseIcms);
    t.vICMS = DecimalTotaisNFCe(cab.Icms);
    t.vBCST = DecimalTotaisNFCe(cab.BaseIcmsSt);
    t.vST = DecimalTotaisNFCe(cab.IcmsSt);
    // Figures typed on an item are left out of the header's by the document computation: the items
    // then give the note's ICMS totals, or the authority refuses them as differing from the items.
    TotaisComoItensEscritosNFCe(nota, somas.IcmsDigitadoItens);
    // The sale's total holds neither the ST nor the IPI as the note adds them (the ST is charged
    // over the items' value, the IPI computed here): a note carrying either is worth its parts, or
    // the authority refuses a value that differs from their sum.
    if (!valorDaImportacao && (t.vST.positivo() || t.vIPI.positivo()))
        t.vNF = nfe::ValorPelasParcelasNFe(nota);
}

} // namespace

void TotaisNFCe(const DocumentoNFCe& doc, const SomasItensNFCe& somas, const TotaisImpostos& impostos,
                nfe::TNFe& nota)
{
    TotaisDoCabecalhoNFCe(doc, somas, impostos, LerCabecalhoTotaisNFCe(doc), nota);
}

void TotaisNFCe(const DocumentoNFCe& doc, const SomasItensNFCe& somas, const TotaisImpostos& impostos,
                const CabecalhoTotaisNFCe& cabecalho, nfe::TNFe& nota)
{
    TotaisDoCabecalhoNFCe(doc, somas, impostos, cabecalho, nota);
}

bool VolumesNFCe(nfe::TNFe& nota, const TransporteNFCe* lido)
{
    const TransporteNFCe t = lido ? *lido : LerTransporteNFCe();
    const QString quantidade = t.Quantidade.trimmed();
    if (quantidade.isEmpty()) {
        MostrarMensagem("Campo TRANSQTDE vazio.", "Atenção!", "OK");
        return false;
    }
    // The weights are kept with a point; the first one becomes the decimal comma.
    const auto peso = [](QString texto) {
        if (const qsizetype p = texto.indexOf('.'); p >= 0)
            texto[p] = ',';
        return nfe::Decimal(QString::number(TextoParaValor(texto), 'f', 3).toStdString());
    };
    nfe::TVolCollectionItem& vol = nota.Transp.vol.New();
    vol.nVol = t.Numero.toStdString();
    vol.qVol = int(TextoParaInteiro(quantidade));
    vol.esp = t.Especie.toStdString();
    vol.marca = t.Marca.toStdString();
    vol.pesoL = peso(t.PesoLiquido);
    vol.pesoB = peso(t.PesoBruto);
    return true;
}

void FecharNFCe(const DocumentoNFCe& doc, bool informarFatura, double troco, nfe::TNFe& nota)
{
    if (nota.Ide.mod == 65 && informarFatura && nota.pag.Count() > 0) {
        const nfe::TICMSTot& t = nota.Total.ICMSTot;
        nota.Cobr.fat.nFat = doc.NumeroNF.toStdString();
        nota.Cobr.fat.vOrig = t.vNF + t.vDesc;
        nota.Cobr.fat.vDesc = t.vDesc;
        nota.Cobr.fat.vLiq = t.vNF;
    }
    // The change handed back (the payment screen's) is the note's vTroco, never a payment of its
    // own: the cash line carries what the customer handed over, so the payments less the change
    // are the note's value, as the layout demands. The sale's `totaltroca` is no change: it is the
    // goods brought back, a payment of the note (PagamentosNFCe). Change comes out of cash only.
    std::size_t dinheiro = nota.pag.Count();
    for (std::size_t i = 0; i < nota.pag.Count() && dinheiro == nota.pag.Count(); ++i)
        if (nfe::FormaPagamentoToStr(nota.pag[i].tPag) == "01")
            dinheiro = i;
    // The change to the cent, exactly (halves up), as the receipt shows it.
    const Dinheiro trocoExato = Exato(troco).emCentavos();
    const bool comTroco = trocoExato.positivo() && dinheiro < nota.pag.Count();
    nota.pag.vTroco = DecimalTotaisNFCe(comTroco ? trocoExato : Dinheiro());
    if (comTroco)
        nota.pag[dinheiro].vPag = nota.pag[dinheiro].vPag + DecimalTotaisNFCe(trocoExato);
    const QString cnpj = SomenteNumeros(Settings().text("RespTecCnpj"));
    if (!cnpj.isEmpty()) {
        nota.infRespTec.CNPJ = cnpj.toStdString();
        nota.infRespTec.xContato = Settings().text("RespTecContato").toStdString();
        nota.infRespTec.email = Settings().text("RespTecEmail").toStdString();
        nota.infRespTec.fone = SomenteNumeros(Settings().text("RespTecFone")).toStdString();
    }
}

void PagamentoDaTelaNFCe(const QString& numero, FormularioFechamentoNFCe& form)
{
    const TEstadoVariaveis& estado = EstadoVariaveis();
    if (numero.trimmed().isEmpty() || estado.VendaPagamento.trimmed() != numero.trimmed())
        return;
    form.Troco = estado.TrocoPagamento;
    form.AutorizacoesCartao = estado.AutorizacoesCartaoPagamento;
}

bool ConcluirNFCe(const DocumentoNFCe& doc, const SomasItensNFCe& somas, const FormularioFechamentoNFCe& form,
                  nfe::TNFe& nota, const TotaisImpostos* calculados)
{
    if (form.Progresso)
        form.Progresso(QStringLiteral("Totalizando nota..."));
    const TotaisImpostos impostos =
        calculados ? *calculados
                   : CalcularImpostosNotaFiscal(doc.Tabela + "det", doc.Partes.ChaveDestinatario, doc.Empresa,
                                                doc.Numero, TextoGeral(TextoParaValor(doc.AcrescimoTotal)),
                                                TextoGeral(TextoParaValor(doc.Importacao)), {});
    nota.InfAdic.infCpl =
        InformacoesAdicionaisNFCe(doc, somas, impostos.TotalIcms, form.Observacao).toStdString();
    // The header is read once for the totals and the payments' plate.
    const CabecalhoTotaisNFCe cab =
        calculados && form.CabecalhoCarregado ? *form.CabecalhoCarregado : LerCabecalhoTotaisNFCe(doc);
    TotaisDoCabecalhoNFCe(doc, somas, impostos, cab, nota);
    if (!VolumesNFCe(nota, form.TransporteCarregado))
        return false;
    if (form.Progresso)
        form.Progresso(QStringLiteral("Informando pagamentos..."));
    std::size_t recebiveis = 0;
    if (!PagamentosNFCe(doc, cab.Placa, !Settings().text("TipoTef").trimmed().isEmpty(), nota,
                        form.AutorizacoesCartao, &recebiveis))
        return false;
    // The invoice sums up the movement's receivables: a note paid only at the till or by the goods
    // brought back has none to sum up.
    FecharNFCe(doc, form.InformarFatura && recebiveis > 0, form.Troco, nota);
    return true;
}
