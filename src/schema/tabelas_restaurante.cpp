// Food-service tables: restaurant tables, kitchen order lines and notes, the fast-food pictures,
// pocket devices and the delivery platform's order events.
#include "core/db/query_routines.h"
#include "core/db/statement_routines.h"
#include "core/db/table_declaration.h"
#include "core/text/conversoes.h"
#include "schema/generico_db.h"
#include "schema/sementes.h"
#include "schema/table_registry.h"

namespace {

void CriaMesas(Connection* conexao)
{
    DeclararColunas({
        {"Recno", "int"},
        {"id_venda", "int"},
        {"MesaNumero", "int"},
        {"catracaNumero", "varchar", "15"},
        {"Situacao", "varchar", "12"},
        {"Fumante", "varchar", "1"},
        {"id_garcom", "int"},
        {"id_garcompadrao", "int"},
        {"ComissaoPer", "double", "16,4"},
        {"ComissaoRs", "double", "16,4"},
        {"Imagem", "blob"},
        {"id_cliente", "int"},
        {"CobrarServicos", "varchar", "1"},
        {"Setor", "varchar", "20"},
        {"id_empresa", "int"},
        {"UltimoPedido", "datetime"},
        {"Abertura", "datetime"},
        {"SemComissaoTmp", "varchar", "1"},
        {"precopromocao", "varchar", "1"},
        {"Empresa", "varchar", "15"},
        {"NumeroVenda", "varchar", "15"},
        {"Mesa", "varchar", "4"},
        {"Garcom", "varchar", "40"},
        {"GarcomPadrao", "varchar", "40"},
        {"Total", "double", "16,4"},
        {"Cliente", "varchar", "60"},
    });
    CriaArquivoSql(TipoBancoRede, "mesas", conexao);
    CriarIndices(TipoBancoRede, "mesas", "mesaempresa", "mesa,Empresa");
    // The integer number follows the text number at every run.
    ExecutaSql("update mesas set mesanumero=mesa where mesa>0");
    ExecutaSql("update mesas set mesanumero=0 where mesanumero is null");
    if (TabelaVazia("mesas", "mesa")) {
        InsercaoEmLotes insercao(
            "insert into mesas (mesa,MesaNumero,situacao,empresa,CobrarServicos,fumante)   VALUES ",
            InsercaoEmLotes::SeFalhar::LinhaALinha);
        for (int n = 1; n <= 100; ++n)
            insercao.adicionar("(" + ColocarAspas(ZerosEsquerda(n, 3)) + "," + QString::number(n) + "," +
                               ColocarAspas("L") + "," + ColocarAspas("") + "," + ColocarAspas("S") + "," +
                               ColocarAspas("N") + ")");
        insercao.gravar();
    }
}

void CriaCozinha(Connection* conexao)
{
    DeclararColunas({
        {"Recno", "int"},
        {"recnovendadet", "int"},
        {"recnovenda", "int"},
        {"obs", "varchar", "60"},
        {"entrada", "datetime"},
        {"saida", "datetime"},
        {"atraso", "int"},
        {"Qtde", "double", "16,4"},
        {"duracao", "int"},
        {"tempopreparo", "int"},
        {"Garcom", "varchar", "40"},
        {"Mesa", "varchar", "4"},
        {"descricao", "varchar", "80"},
        {"Numero", "varchar", "20"},
        {"Maquina", "varchar", "2"},
        {"empresa", "varchar", "15"},
    });
    CriaArquivoSql(TipoBancoRede, "cozinha", conexao);
}

void CriaTermPreConta(Connection* conexao)
{
    DeclararColunas({
        {"Recno", "int"},
        {"ipterminal", "varchar", "20"},
        {"Impressora", "varchar", "150"},
        {"PreContaPapel", "varchar", "60"},
    });
    CriaArquivoSql(TipoBancoRede, "termpreconta", conexao);
    CriarIndices(TipoBancoRede, "termpreconta", "ipterminal", "ipterminal");
}

void CriaObsCoz(Connection* conexao)
{
    DeclararColunas({
        {"Recno", "int"},
        {"codigo", "varchar", "3"},
        {"descricao", "varchar", "30"},
    });
    CriaArquivoSql(TipoBancoRede, "obscoz", conexao);
    // Codes 15, 16 and 18 all say "BEM PASSADO" and there is no 17: the kitchen printers of
    // existing shops know these codes.
    if (TabelaVazia("obscoz", "codigo"))
        InserirLinhas("obscoz", "codigo,descricao",
                      {{"1", "VIAGEM"},
                       {"2", "C/ACUCAR"},
                       {"3", "S/ACUCAR"},
                       {"4", "C/GELO"},
                       {"5", "S/GELO"},
                       {"6", "C/GELO E LIMAO"},
                       {"7", "S/GELO E S/ACUCAR"},
                       {"8", "S/SAL"},
                       {"9", "S/CEBOLA"},
                       {"10", "S/COENTRO"},
                       {"11", "S/TOMATE/CEBOLA"},
                       {"12", "S/TOMATE"},
                       {"13", "POUCO AZEITE"},
                       {"14", "POUCO SAL"},
                       {"15", "BEM PASSADO"},
                       {"16", "BEM PASSADO"},
                       {"18", "BEM PASSADO"},
                       {"19", "AO PONTO"},
                       {"20", "NA CHAPA"},
                       {"41", "MAIS MOLHO"},
                       {"50", "AGUARDAR ENTRADA"},
                       {"56", "NA REFEICAO"}});
}

void CriaImgFastFood(Connection* conexao)
{
    DeclararColunas({
        {"Recno", "int"},
        {"imfast", "int"},
        {"imreal", "longblob"},
    });
    CriaArquivoSql(TipoBancoRede, "imgfastfood", conexao);
    CriarIndices(TipoBancoRede, "imgfastfood", "imfast", "imfast");
}

void CriaImgGrupoFastFood(Connection* conexao)
{
    DeclararColunas({
        {"Recno", "int"},
        {"imfast", "int"},
        {"imreal", "longblob"},
    });
    CriaArquivoSql(TipoBancoRede, "imggrupofastfood", conexao);
    CriarIndices(TipoBancoRede, "imggrupofastfood", "imfast", "imfast");
}

void CriaPocketOf(Connection* conexao)
{
    DeclararColunas({
        {"Recno", "int"},
        {"Empresa", "varchar", "15"},
        {"Pocket", "varchar", "30"},
        {"modulo", "varchar", "30"},
        {"Data", "date"},
        {"Senha", "varchar", "50"},
    });
    CriaArquivoSql(TipoBancoRede, "pocketof", conexao);
}

void Criaifood_pedidos(Connection* conexao)
{
    DeclararColunas({
        {"recno", "int"},
        {"id_ifood", "varchar", "80"},
        {"correlation_id", "varchar", "30"},
        {"cod_status", "varchar", "40"},
        {"id_cliente", "int"},
        {"id_venda", "int"},
        {"datahoraevento", "datetime"},
    });
    CriaArquivoSql(TipoBancoRede, "ifood_pedidos", conexao);
    CriarIndices(TipoBancoRede, "ifood_pedidos", "indice01", "correlation_id");
    CriarIndices(TipoBancoRede, "ifood_pedidos", "indice02", "cod_status");
    CriarIndices(TipoBancoRede, "ifood_pedidos", "indice03", "id_venda");
    CriarIndices(TipoBancoRede, "ifood_pedidos", "indice04", "datahoraevento");
}

} // namespace

std::span<const RotinaTabela> RotinasTabelasRestaurante()
{
    static constexpr RotinaTabela rotinas[] = {
        {"CriaMesas", CriaMesas},
        {"CriaCozinha", CriaCozinha},
        {"CriaTermPreConta", CriaTermPreConta},
        {"CriaObsCoz", CriaObsCoz},
        {"CriaImgFastFood", CriaImgFastFood},
        {"CriaImgGrupoFastFood", CriaImgGrupoFastFood},
        {"CriaPocketOf", CriaPocketOf},
        {"Criaifood_pedidos", Criaifood_pedidos},
    };
    return rotinas;
}
