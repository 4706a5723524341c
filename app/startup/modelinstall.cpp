#include "app/startup/modelinstall.h"

#include "app/startup/appinstall.h"
#include "business/project/businessinstall.h"
#include "gui/frame/guiinstall.h"
#include "integration/plugins/integrationinstall.h"
#include "scheduling/commands/schedulinginstall.h"

void InstallModelLayers() {
  InstallBusinessLayer();
  InstallSchedulingLayer();
  InstallIntegrationLayer();
  InstallGuiLayer();
  InstallAppLayer();
}
