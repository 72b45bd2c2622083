#include "admin/impressao_conversao.h"

#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/documents/catalogo_impressao.h"
#include "core/text/conversoes.h"
#include "platform/sql/dataset.h"

const QStringList& CatalogoConversao()
{
    static const QStringList catalogo = {
        "[Devolução Venda Consignada] Devolução de Venda Consignada -> Pedido",
        "[Devolução Venda Consignada] Devolução de Venda Consignada -> Venda",
        "[Orçamento] Orçamento -> Consignação",
        "[Orçamento] Orçamento -> Ordem de Serviço",
        "[Orçamento] Orçamento -> Pedido",
        "[Orçamento] Orçamento -> Pedido de Fornecedor",
        "[Orçamento] Orçamento -> Pré-Pedido",
        "[Orçamento] Orçamento -> Reserva",
        "[Orçamento] Orçamento -> Saída Interna",
        "[Orçamento] Orçamento -> Venda",
        "[Pedido Cliente] Pedido Cliente -> Simples Remessa",
        "[Pedido Cliente] Pedido Cliente -> Venda",
        "[Pedido para Fornecedor] Pedido Fornecedor -> Compra",
        "[Pedido para Fornecedor] Pedido Fornecedor -> Entrada Interna",
        "[Pré-Pedido] Pré-Pedido -> Ordem de Serviço",
        "[Pré-Pedido] Pré-Pedido -> Pedido",
        "[Pré-Pedido] Pré-Pedido -> Venda",
        "[Pré-Pedido] Pré-Pedido -> Venda Única",
        "[Reserva] Reserva -> Pedido",
        "[Reserva] Reserva -> Venda",
        "[Venda Consignada] Venda Consignada -> Pedido",
        "[Venda Consignada] Venda Consignada -> Venda",
        "[Venda] Venda -> Simples Remessa",
    };
    return catalogo;
}

const QStringList& TiposMovimentacaoImpressao()
{
    static const QStringList tipos = {"Cancelada",
                                      "Compra",
                                      "Compra Consignada",
                                      "Devolução do Cliente",
                                      "Devolução para Fornecedor",
                                      "Devolução Venda Consignada",
                                      "Entrada Interna",
                                      "Expedição",
                                      "Frete / Remessa",
                                      "Locação",
                                      "Orçamento",
                                      "Ordem de Serviço",
                                      "Pedido Cliente",
                                      "Pedido para Fornecedor",
                                      "Perdas",
                                      "Pré-Pedido",
                                      "Reserva",
                                      "Saída Interna",
                                      "Transportes",
                                      "Venda",
                                      "Venda Consignada"};
    return tipos;
}

std::vector<ItemMarcado> ItensDoTipo(const QStringList& catalogo, const QStringList& gravados,
                                     const QString& tipo)
{
    const QString prefixo = "[" + tipo + "] ";
    QStringList emMaiusculas;
    for (const QString& l : gravados)
        emMaiusculas << l.toUpper();
    std::vector<ItemMarcado> itens;
    for (const QString& linha : catalogo) {
        // The kind is matched with its brackets and blank: "[Venda]" is not "[Venda Consignada]".
        if (!linha.startsWith(prefixo))
            continue;
        itens.push_back(
            {linha.mid(prefixo.size()), gravados.isEmpty() || emMaiusculas.contains(linha.toUpper())});
    }
    return itens;
}

QStringList MarcarItensDoTipo(const QStringList& catalogo, const QStringList& gravados, const QString& tipo,
                              const QStringList& marcados)
{
    const QString prefixo = "[" + tipo + "] ";
    QStringList trabalho = gravados.isEmpty() ? catalogo : gravados;
    trabalho.removeIf([&prefixo](const QString& l) { return l.startsWith(prefixo); });
    for (const QString& m : marcados)
        trabalho << prefixo + m;
    return trabalho;
}

QStringList LinhasGravadas(const QString& texto)
{
    QStringList linhas;
    for (QString l : texto.split('\n')) {
        if (l.endsWith('\r'))
            l.chop(1);
        if (!l.trimmed().isEmpty())
            linhas << l;
    }
    return linhas;
}

QString TextoGravado(const QStringList& linhas)
{
    return linhas.join("\r\n");
}

const QStringList& ModulosImpressaoExtra()
{
    static const QStringList modulos = {"Oficina",
                                        "Venda",
                                        "Movimento Venda",
                                        "Caixa",
                                        "Etiquetas",
                                        "Tarvel",
                                        "Expedição",
                                        "Produção",
                                        "Otica",
                                        "Cadastro Cliente",
                                        "Cadastro Fornecedor",
                                        "Financeiro",
                                        "Pet Clínica"};
    return modulos;
}

bool ModuloImpressaoAceito(const QString& texto)
{
    const QString t = texto.trimmed().toUpper();
    return !t.isEmpty() && ModulosImpressaoExtra().join("\r\n").toUpper().contains(t);
}

QString NomeFormularioFr3(const QString& nome)
{
    QString n = nome.trimmed();
    if (n.contains('.')) {
        if (!n.contains(".fr3", Qt::CaseInsensitive))
            n = n.left(n.indexOf('.')) + ".fr3";
    } else {
        n += ".fr3";
    }
    return n.toLower();
}

RecusaImpressaoExtra ValidarImpressaoExtra(ImpressaoExtra& linha)
{
    if (linha.modulo.trimmed().isEmpty())
        return {", o nome do módulo deve ser preenchido !!!", "modulo"};
    if (linha.titulo.trimmed().isEmpty())
        return {", o título do formulário deve ser preenchido !!!", "tituloformulario"};
    if (linha.nome.trimmed().isEmpty())
        return {", o nome do formulário deve ser preenchido !!!", "nomeformulario"};
    linha.nome = NomeFormularioFr3(linha.nome);
    if (linha.ativo != "S" && linha.ativo != "N")
        return {", Ativo tem que ser [ S ou N ] !!!", "ativo"};
    return {};
}

QString RecusaSintaxeDesign(const QString& sintaxeSql)
{
    if (sintaxeSql.trimmed().isEmpty())
        return ", a sintaxe do sql para abrir o arquivo para edição do fastreport não pode ficar em branco "
               "!!!";
    if (!sintaxeSql.contains("* from", Qt::CaseInsensitive))
        return ", não encontrei (* from_ na sintaxe do sql verifique !!!";
    return {};
}

QStringList TitulosImpressaoExtra(const QString& modulo)
{
    QStringList titulos;
    Dataset q(&QvDbGlobal().Rede);
    if (AbrirSql(q, &QvDbGlobal().Rede,
                 "select tituloformulario from impressaotipo where modulo=" + ColocarAspas(modulo) +
                     " and ativo=" + ColocarAspas("S") + " order by modulo,tituloformulario"))
        for (q.first(); !q.eof(); q.next())
            titulos << q.fieldByName("tituloformulario").asString();
    return titulos;
}

namespace {
QStringList AcrescentarNovosImpressao(QStringList lista, const QStringList& extras)
{
    for (const QString& e : extras)
        if (!lista.contains(e))
            lista << e;
    return lista;
}
} // namespace

QStringList ImpressoesPadraoMovimento()
{
    QStringList nomes;
    for (const QString& linha : CatalogoImpressao())
        nomes << linha.mid(linha.indexOf("] ") + 2);
    return AcrescentarNovosImpressao(TitulosImpressaoExtra("estoque"), nomes);
}

QStringList PapeisCaixa()
{
    static const QStringList fixos = {"",
                                      "A4",
                                      "A5",
                                      "BEMATECH - MP20CI",
                                      "BEMATECH - MP20MI",
                                      "BEMATECH - MP4200",
                                      "BEMATECH - MP4200 2 Linhas",
                                      "BEMATECH - TERMICA",
                                      "BOBINA",
                                      "BOBINA 10 cm",
                                      "BOBINA 12 cm",
                                      "BOBINA 12 cm sem Código de Barra",
                                      "BOBINA 15 cm",
                                      "BOBINA 7 cm",
                                      "BOBINA DIRETO NA IMPRESSORA",
                                      "Bobina Térmica 41 colunas",
                                      "Bobina Térmica 48 colunas",
                                      "Bobina Térmica FastReport",
                                      "CARTA",
                                      "CARTA RAPIDO",
                                      "CARTA RAPIDO COMPRIMIDA",
                                      "EPSON TM-T20",
                                      "ESPECIAL COM DOLAR",
                                      "Genérica 48 colunas descrição em 2 linhas",
                                      "Papel de cartão de crédito",
                                      "PERSONALIZADO",
                                      "Térmica 48 colunas descrição em 2 linhas"};
    return AcrescentarNovosImpressao(fixos, TitulosImpressaoExtra("caixa"));
}

QStringList PapeisExpedicao()
{
    static const QStringList fixos = {
        "", "A4", "CARTA", "PERSONALIZADO", "BOBINA 15 CM", "BEMATECH-MP4200", "TÉRMICA"};
    return fixos + TitulosImpressaoExtra("Expedição");
}

const QStringList& FormulariosOficina()
{
    static const QStringList formularios = {"Carta Rápido",
                                            "Certificado de Garantia",
                                            "Certificado de Garantia CCE",
                                            "Nota de Serviço Nivaro",
                                            "Nota Fiscal de Produtos e Serviços",
                                            "Nota Fiscal de Serviços",
                                            "Nota Fiscal de Serviços e Produtos",
                                            "Nota serviço concluído sem valores",
                                            "Nota serviço concluído só com valor total",
                                            "Nota Simples com Matéria Prima",
                                            "Ordem de Serviço ( Bobina )",
                                            "Ordem de Serviço ( Bobina ítem 2 linhas )",
                                            "Ordem de Serviço / Orçamento via Email",
                                            "Ordem de Serviço Vorezo",
                                            "Ordem de Serviço Externa ( Bobina )",
                                            "Ordem de Serviço Frente e Verso",
                                            "Recebimento de Equipamento ( Bobina )",
                                            "Recibo de Chamado Técnico ( Bobina )",
                                            "Recibo de Entrega",
                                            "Serviço Aberto",
                                            "Serviço Aberto com via pro Cliente",
                                            "Serviço Aberto com via pro Cliente com Linhas em Baixo",
                                            "Serviço Aberto com via pro Cliente com Produtos",
                                            "Serviço Aberto com via pro Cliente sem Linhas",
                                            "Serviço Aberto sem Linhas",
                                            "Serviço Concluído"};
    return formularios;
}

std::vector<ItemMarcado> FormulariosOficinaMarcados(const QString& gravado)
{
    // Entries are matched as whole lines: "Serviço Aberto" is not enabled by "Serviço Aberto sem
    // Linhas" alone.
    const QStringList linhas = LinhasGravadas(gravado);
    std::vector<ItemMarcado> itens;
    for (const QString& f : FormulariosOficina())
        itens.push_back({f, linhas.isEmpty() || linhas.contains(f)});
    return itens;
}
