// The registry's commands whose windows are built apart. Each shows the system's notice that
// the function is not available until its piece replaces the body here.
#include "products/registry/estoque_cadastro.h"

#include "core/services/janelas_registradas.h"

#include <QPushButton>

void TEstoqueCadastro::BtEstoqueClonarClick()
{
    AbrirJanela("TEstoqueClonar", "Clonar Produto");
}

void TEstoqueCadastro::BtCodigoBarraClick()
{
    AbrirJanela("TEstoqueCodigoBarra", "Código de Barra");
}

void TEstoqueCadastro::BtSerieClick()
{
    AbrirJanela("TEstoqueSerie", "Tabela de Número de Série");
}

void TEstoqueCadastro::ConfigClick()
{
    if (BtConfig->isEnabled())
        AbrirJanela("TEstoqueConfigEtiqueta", "Configuração de etiqueta");
}

void TEstoqueCadastro::DefineImprimir()
{
    if (BtImprimir->isEnabled())
        AbrirJanela("TEstoqueImpressao", "Preview de Impressão");
}

void TEstoqueCadastro::CapturarImpostoClick()
{
    AbrirJanela("TEstoqueCapturarImposto", "Capturar imposto");
}

bool TEstoqueCadastro::ConsultaF3(const QString& campo)
{
    (void)campo;
    AbrirJanela("TEstoqueConsultaF3", "Pesquisa [F3]");
    return true;
}

void TEstoqueCadastro::MostrarFotos() {}
