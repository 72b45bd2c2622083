/*
 * Sets the owned component to model 55 on construction and reads the note number from its digits,
 * 0 when there are none.
 */
#include "fiscal/nfe/issuing/emissao_nfe.h"

#include "core/text/conversoes.h"

EmissaoNFe::EmissaoNFe() : componente_(std::make_unique<TZEDiNFe>())
{
    componente_->Configuracoes().Geral().setModeloDF(nfe::moNFe);
}

EmissaoNFe::~EmissaoNFe() = default;

qint64 EmissaoNFe::NumeroNota() const
{
    return SomenteNumeros(Documento.NumeroNF).toLongLong();
}

UsoEmissaoNFe::UsoEmissaoNFe(EmissaoNFe& emissao) : uso_(emissao.Componente(), emissao.Documento.Partes) {}
